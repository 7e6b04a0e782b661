# Copies a desktop build's resources FROM to TO/resources, encoding each WAV sound to Ogg Vorbis with OGGENC.
file(REMOVE_RECURSE ${TO}/resources)
# Only what the game reads: the build's own files beside them stay behind.
file(COPY ${FROM}/ DESTINATION ${TO}/resources PATTERN "*.wav" EXCLUDE PATTERN "CMakeFiles" EXCLUDE
     PATTERN "Makefile" EXCLUDE PATTERN "*.cmake" EXCLUDE)
file(GLOB_RECURSE sounds RELATIVE ${FROM} ${FROM}/*.wav)
foreach(s ${sounds})
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg ${s})
  execute_process(COMMAND ${OGGENC} --quiet -q 2 -o ${TO}/resources/${ogg} ${FROM}/${s} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "oggenc could not encode ${FROM}/${s}")
  endif()
endforeach()
file(TOUCH ${TO}/stamp)
