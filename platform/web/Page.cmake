# The web game: linklight.js and linklight.wasm, the resources packed into linklight.data, and our own page.
# Included from app/CMakeLists.txt for the web build.
set(LINKLIGHT_WEB_RESOURCES "" CACHE PATH "The resources folder of a desktop build (its tools make them)")
if(NOT EXISTS ${LINKLIGHT_WEB_RESOURCES}/datas)
  message(FATAL_ERROR "LINKLIGHT_WEB_RESOURCES must name a desktop build's resources folder (scripts/web sets it)")
endif()
# The same build's smaller copies of some pictures, drawn for the page beside its resources
# (resources/CMakeLists.txt), shipped in their place.
get_filename_component(LINKLIGHT_WEB_SMALLER ${LINKLIGHT_WEB_RESOURCES}/../web-resources ABSOLUTE)
if(NOT EXISTS ${LINKLIGHT_WEB_SMALLER}/graphic)
  message(FATAL_ERROR "${LINKLIGHT_WEB_SMALLER} is missing: build the desktop build's linklight_resources again")
endif()
# The tools that make the download small; scripts/setup-web installs them.
find_program(OGGENC oggenc REQUIRED)
find_program(PNGQUANT pngquant REQUIRED)
find_program(ZOPFLIPNG zopflipng REQUIRED)
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)

set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(out ${CMAKE_BINARY_DIR}/site)
set(staged ${CMAKE_BINARY_DIR}/staged-resources)
# The game's files only: the desktop build's own files in that folder change at every build of it, and
# would stage everything again.
file(GLOB_RECURSE shipped CONFIGURE_DEPENDS ${LINKLIGHT_WEB_RESOURCES}/* ${LINKLIGHT_WEB_SMALLER}/*)
list(FILTER shipped EXCLUDE REGEX "/CMakeFiles/|/Makefile$|\\.cmake$")

# The resources as shipped, but every sound as Ogg Vorbis (the game takes a clip's .wav or .ogg alike: the
# music is most of the download otherwise), the smaller pictures in place of the desktop's, all requantised,
# and the fonts cut to the glyphs used.
add_custom_command(OUTPUT ${staged}/stamp
  COMMAND ${CMAKE_COMMAND} -DFROM=${LINKLIGHT_WEB_RESOURCES} -DSMALLER=${LINKLIGHT_WEB_SMALLER} -DTO=${staged} -DOGGENC=${OGGENC}
          -DPNGQUANT=${PNGQUANT} -DZOPFLIPNG=${ZOPFLIPNG} -DPYFTSUBSET=${PYFTSUBSET} -P ${web_dir}/StageResources.cmake
  DEPENDS ${web_dir}/StageResources.cmake ${web_dir}/code-glyphs.txt ${shipped}
  COMMENT "Staging the resources for the web: sounds as Ogg Vorbis, pictures requantised, fonts cut")
add_custom_target(linklight_web_resources DEPENDS ${staged}/stamp)
add_dependencies(linklight linklight_web_resources)

set_target_properties(linklight PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".js")
target_link_options(linklight PRIVATE
  # The smallest wasm: the code is compiled for speed, and only the link's own optimisation aims at size.
  -Oz
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  -lidbfs.js --pre-js ${web_dir}/pre.js
  --preload-file ${staged}/resources@/resources
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  # emscripten 3.1.6 forgets these two when its socket calls are pulled in; the daily's line and whether the
  # mixer plays anything are the page's to ask.
  -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs,_linklight_daily_line,_linklight_sound_idle
  --js-library ${web_dir}/library.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=linklight_sdl_helpers)
set_property(TARGET linklight APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js ${web_dir}/library.js ${staged}/stamp)

# The page, its icon, the manifest that opens it full screen when a phone keeps it on its home screen, the
# service worker that keeps it all for offline play, and each file precompressed (Site.cmake).
add_custom_command(OUTPUT ${out}/site.stamp
  COMMAND ${CMAKE_COMMAND} -DWEB=${web_dir} -DSTAGED=${staged}/resources -DOUT=${out} -DBROTLI=${BROTLI}
          -DGZIP=${GZIP} -P ${web_dir}/Site.cmake
  DEPENDS linklight ${web_dir}/Site.cmake ${web_dir}/index.html ${web_dir}/manifest.json ${web_dir}/sw.js
          ${staged}/stamp
  COMMENT "Laying out the page, its service worker and the compressed files")
add_custom_target(linklight_site ALL DEPENDS ${out}/site.stamp)
