# `heartline import --all` over a folder with one broken document: the others are imported, the broken one is named,
# and the exit status reports the failure.
execute_process(COMMAND ${HEARTLINE} import --all --from ${FROM} --to ${TO} --quiet
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected exit status 1, got ${status}")
endif()
foreach(expected "en/CHAPTER2.txt: not JSON" "en/CHAPTER1.txt: made Chapters/local_en/enChapter1"
                 "en/CHAPTER3.txt: made Chapters/local_en/enChapter3" "fr/CHAPTER1.txt: made Chapters/local_fr/frChapter1"
                 "3 of 4 files imported, 1 failed")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output lacks \"${expected}\"")
  endif()
endforeach()
