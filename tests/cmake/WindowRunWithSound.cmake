# The menus in a window under Xvfb with the sound mixed into a file: SETUP runs headless first on a fresh data
# folder, then SCRIPT runs in the window (its screenshots land in WORK). Fails unless the window run ends well,
# every screenshot was saved, the menu music is playing at the end and the mixed output is not silence.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(sound ${WORK}/sound.raw)

execute_process(COMMAND ${HEARTLINE} play --headless --scene Scenes/Main --data-dir ${WORK}/data --script ${SETUP}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headless setup failed (${status}):\n${output}${errors}")
endif()

# SDL's disk driver writes what the mixer plays, at the pace of a real device; the X and D-Bus libraries
# leave allocations behind at exit that are not ours, so leak checks are off for this run.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${sound}
                        "ASAN_OPTIONS=detect_leaks=0:$ENV{ASAN_OPTIONS}"
                        ${XVFB_RUN} -a -s "-screen 0 1080x1920x24"
                        ${HEARTLINE} play --scene Scenes/Main --data-dir ${WORK}/data --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the window run failed (${status})")
endif()
if(output MATCHES "error:|not clickable|no sound")
  message(FATAL_ERROR "the window run reported a problem")
endif()

string(REGEX MATCHALL "> screenshot [^\n]+" shots "${output}")
if(NOT shots)
  message(FATAL_ERROR "the window run took no screenshot")
endif()
foreach(line IN LISTS shots)
  string(REPLACE "> screenshot " "" shot "${line}")
  file(SIZE ${WORK}/${shot} size)
  if(size LESS 1000)
    message(FATAL_ERROR "screenshot ${shot} is missing or empty")
  endif()
endforeach()
if(NOT output MATCHES "> music Audio/Music/mainMenu \\(playing\\)")
  message(FATAL_ERROR "the menu music is not playing at the end of the run")
endif()

# Signed 16-bit stereo, little-endian: a window of samples from the middle of the output must hold sound well
# above the least bits (a high byte other than 00 or ff is at least 256 of 32768).
if(NOT EXISTS ${sound})
  message(FATAL_ERROR "the disk audio driver wrote no file")
endif()
file(SIZE ${sound} size)
if(size LESS 65536)
  message(FATAL_ERROR "the mixed output is only ${size} bytes")
endif()
math(EXPR middle "(${size} / 2) / 4 * 4")
file(READ ${sound} window OFFSET ${middle} LIMIT 8192 HEX)
string(REGEX MATCHALL "...." samples "${window}")
set(loud 0)
foreach(sample IN LISTS samples)
  string(SUBSTRING ${sample} 2 2 high)
  if(NOT high STREQUAL "00" AND NOT high STREQUAL "ff")
    math(EXPR loud "${loud} + 1")
  endif()
endforeach()
if(loud LESS 64)
  message(FATAL_ERROR "the mixed output is silence after the menu music started (${loud} of 4096 samples audible)")
endif()
message("sound: ${loud} of 4096 samples audible in the middle of ${size} bytes")
