# Runs the game with ARGS and checks its exit code is CODE and its output holds TEXT (several
# texts separated by "|", each of which must appear).
separate_arguments(args NATIVE_COMMAND "${ARGS}")
execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
string(REPLACE "|" ";" texts "${TEXT}")
foreach(text IN LISTS texts)
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "output lacks: ${text}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()
