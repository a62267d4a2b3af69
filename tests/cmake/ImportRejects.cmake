# One story document the checker rejects (FROM/en/CHAPTER1.txt): `heartline check` and `heartline import` must both
# exit 1 and print EXPECT (with ' for "), and the import must write no asset.
string(REPLACE "'" "\"" expect "${EXPECT}")
execute_process(COMMAND ${HEARTLINE} check ${FROM}/en/CHAPTER1.txt RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
message("check: ${output}${errors}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "heartline check: expected exit status 1, got ${status}")
endif()
string(FIND "${output}" "${expect}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "heartline check: the output lacks \"${expect}\"")
endif()

file(REMOVE_RECURSE ${TO})
execute_process(COMMAND ${HEARTLINE} import --lang en --from ${FROM} --to ${TO} --quiet RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("import: ${output}${errors}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "heartline import: expected exit status 1, got ${status}")
endif()
string(FIND "${output}" "${expect}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "heartline import: the output lacks \"${expect}\"")
endif()
if(EXISTS ${TO}/Chapters/local_en/enChapter1.json)
  message(FATAL_ERROR "heartline import wrote the asset of a rejected document")
endif()
