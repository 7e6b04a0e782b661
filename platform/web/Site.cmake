# Lays out the page beside the game's linklight.js, .wasm and .data in OUT: our index.html, the manifest, the
# icon (STAGED/graphic/sprites/app_icon.png), and sw.js, the service worker
# (WEB/sw.js) that keeps them all for offline play, named by a version made from their contents, so any
# change makes browsers fetch the new set on the next visit. Then every file that compresses is written again
# beside itself as FILE.br (BROTLI) and FILE.gz (GZIP), which scripts/web's server sends to browsers that
# take them.
file(COPY ${WEB}/index.html ${WEB}/manifest.json DESTINATION ${OUT})
file(COPY_FILE ${STAGED}/graphic/sprites/app_icon.png ${OUT}/icon.png)

set(kept index.html manifest.json icon.png linklight.js linklight.wasm linklight.data)
set(version "")
foreach(f ${kept})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND version ${h})
endforeach()
string(SHA256 version "${version}")
string(SUBSTRING ${version} 0 16 LINKLIGHT_VERSION)
list(JOIN kept " " LINKLIGHT_KEPT)
configure_file(${WEB}/sw.js ${OUT}/sw.js @ONLY)

foreach(f index.html manifest.json sw.js linklight.js linklight.wasm linklight.data)
  execute_process(COMMAND ${BROTLI} --force --quality=11 --output=${OUT}/${f}.br ${OUT}/${f} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "brotli could not compress ${OUT}/${f}")
  endif()
  execute_process(COMMAND ${GZIP} -9 -n -c ${OUT}/${f} OUTPUT_FILE ${OUT}/${f}.gz RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${OUT}/${f}")
  endif()
endforeach()
file(TOUCH ${OUT}/site.stamp)
