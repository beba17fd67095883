# Records a run of level LEVEL in mode MODE with the riding bot into a fresh folder DIR, plays
# the recording back headless, and checks that the replay clears the level at the same time
# with the same state hash as the run did.
file(REMOVE_RECURSE ${DIR})
set(common --headless --content ${CONTENT} --prefs :memory: --replay-dir ${DIR})
execute_process(COMMAND ${EXE} ${common} --set LevelsClearedAmature=1 --set mode=${MODE} --scene ${LEVEL} --autoplay --seconds 400
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "Replay: level ${LEVEL} cleared in ([0-9.]+) s" cleared "${out}${err}")
if(NOT code EQUAL 0 OR NOT cleared)
  message(FATAL_ERROR "the recorded run did not clear level ${LEVEL} (exit ${code})\n${out}\n${err}")
endif()
set(time ${CMAKE_MATCH_1})
execute_process(COMMAND ${EXE} ${common} --replay ${DIR}/last.rrr RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT "${out}${err}" MATCHES "played level ${LEVEL} to its end: cleared in ${time} s, state hash [0-9a-f]+, as recorded")
  message(FATAL_ERROR "the replay did not come to the run's clear in ${time} s (exit ${code})\n${out}\n${err}")
endif()
# The same file once its level has changed: refused, with the reason.
if(CHANGED_CONTENT)
  file(REMOVE_RECURSE ${CHANGED_CONTENT})
  file(COPY ${CONTENT}/ DESTINATION ${CHANGED_CONTENT})
  file(APPEND ${CHANGED_CONTENT}/templates/levels/level_ui.json " ")
  execute_process(COMMAND ${EXE} --headless --content ${CHANGED_CONTENT} --prefs :memory: --replay ${DIR}/last.rrr
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${CHANGED_CONTENT})
  if(NOT code EQUAL 5 OR NOT "${err}" MATCHES "replay ${DIR}/last.rrr was recorded on another version of level ${LEVEL}")
    message(FATAL_ERROR "a replay of a changed level was not refused (exit ${code})\n${out}\n${err}")
  endif()
endif()
file(REMOVE_RECURSE ${DIR})
