# Copies a desktop build's resources FROM to TO/resources as the web ships them: the pictures of SMALLER (the
# same build's copies drawn for the page's smaller canvas) in place of FROM's, every WAV sound encoded to Ogg
# Vorbis with OGGENC, every picture requantised by PNGQUANT at a quality that keeps its looks and packed by
# ZOPFLIPNG, and each font cut by PYFTSUBSET to the glyphs the game can draw: printable ASCII, every character
# of the language files (read here from the files as built) and the few the code draws itself (code-glyphs.txt).
file(REMOVE_RECURSE ${TO}/resources)
# Only what the game reads: the build's own files beside them stay behind, and so do the pictures' caches (a
# desktop's start-up aid, several times the PNGs' size, and made from the PNGs before they are requantised).
file(COPY ${FROM}/ DESTINATION ${TO}/resources PATTERN "*.wav" EXCLUDE PATTERN "*.ttf" EXCLUDE PATTERN "*.pic" EXCLUDE
     PATTERN "CMakeFiles" EXCLUDE PATTERN "Makefile" EXCLUDE PATTERN "*.cmake" EXCLUDE)
# Each copied whatever its date (file(COPY) passes over a file of about the same date).
file(GLOB_RECURSE smaller RELATIVE ${SMALLER} ${SMALLER}/*)
foreach(f ${smaller})
  file(COPY_FILE ${SMALLER}/${f} ${TO}/resources/${f})
endforeach()

file(GLOB_RECURSE sounds RELATIVE ${FROM} ${FROM}/*.wav)
foreach(s ${sounds})
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg ${s})
  execute_process(COMMAND ${OGGENC} --quiet -q 2 -o ${TO}/resources/${ogg} ${FROM}/${s} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "oggenc could not encode ${FROM}/${s}")
  endif()
endforeach()

# Quality 90-100: a picture that would fall below it keeps its PNG as drawn (pngquant's status 99), as does
# one that would grow (98).
file(GLOB_RECURSE pictures ${TO}/resources/*.png)
if(pictures)
  execute_process(COMMAND ${PNGQUANT} --quality 90-100 --speed 3 --strip --skip-if-larger --force --ext .png
                  ${pictures} RESULT_VARIABLE rc)
  if(NOT rc MATCHES "^(0|98|99)$")
    message(FATAL_ERROR "pngquant failed on the pictures in ${TO}/resources (status ${rc})")
  endif()
  # Then packed tighter, losing nothing (ZOPFLIPNG), on every core: it is the slow step.
  include(ProcessorCount)
  ProcessorCount(cores)
  list(JOIN pictures "\n" listed)
  file(WRITE ${TO}/pictures.txt "${listed}\n")
  execute_process(COMMAND xargs -P ${cores} -I {} ${ZOPFLIPNG} -y --iterations=1 --filters=0 {} {}
                  INPUT_FILE ${TO}/pictures.txt OUTPUT_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zopflipng failed on the pictures in ${TO}/resources")
  endif()
endif()

file(GLOB texts ${FROM}/lang/*.txt)
set(glyphs ${TO}/glyphs.txt)
file(READ ${CMAKE_CURRENT_LIST_DIR}/code-glyphs.txt drawn_by_code)
file(WRITE ${glyphs} "${drawn_by_code}")
foreach(t ${texts})
  file(READ ${t} text)
  file(APPEND ${glyphs} "${text}")
endforeach()
file(GLOB_RECURSE fonts RELATIVE ${FROM} ${FROM}/*.ttf)
foreach(f ${fonts})
  execute_process(COMMAND ${PYFTSUBSET} ${FROM}/${f} --text-file=${glyphs} --unicodes=U+0020-007E
                          --output-file=${TO}/resources/${f}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE said)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pyftsubset could not cut ${FROM}/${f}: ${said}")
  endif()
endforeach()
file(TOUCH ${TO}/stamp)
