# A run chosen and ridden through the level's widgets by the pointer (the control scheme, the
# pause and resume buttons), recorded on an 800x600 screen, plays back to the same clear and
# state hash on screens of other sizes and shapes, headless and in a window.
file(REMOVE_RECURSE ${DIR})
set(common --prefs :memory: --replay-dir ${DIR})
execute_process(COMMAND ${EXE} --headless ${common} --set LevelsClearedAmature=1 --set mode=0 --scene 1 --window-size 800x600
                        --script ${SCENARIO} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT "${out}${err}" MATCHES "Replay: level 1 cleared in ([0-9.]+) s")
  message(FATAL_ERROR "the recorded run did not clear level 1 (exit ${code})\n${out}\n${err}")
endif()
set(time ${CMAKE_MATCH_1})
foreach(way "--headless;--window-size;1280x720" "--headless;--window-size;720x1280" "--window-size;640x480;--seconds;10")
  if(NOT way MATCHES "--headless")
    # The window's GL driver and desktop bus keep what they allocate: no leak check there.
    set(ENV{ASAN_OPTIONS} detect_leaks=0)
  endif()
  execute_process(COMMAND ${EXE} ${way} ${common} --replay ${DIR}/last.rrr RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT "${out}${err}" MATCHES "played level 1 to its end: cleared in ${time} s, state hash [0-9a-f]+, as recorded")
    message(FATAL_ERROR "played with ${way}, the run did not come to its clear in ${time} s (exit ${code})\n${out}\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${DIR})
