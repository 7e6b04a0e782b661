# The web game: linklight.js and linklight.wasm, the resources packed into linklight.data, and our own page.
# Included from app/CMakeLists.txt for the web build.
set(LINKLIGHT_WEB_RESOURCES "" CACHE PATH "The resources folder of a desktop build (its tools make them)")
if(NOT EXISTS ${LINKLIGHT_WEB_RESOURCES}/datas)
  message(FATAL_ERROR "LINKLIGHT_WEB_RESOURCES must name a desktop build's resources folder (scripts/web sets it)")
endif()
find_program(OGGENC oggenc REQUIRED)

set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(out ${CMAKE_BINARY_DIR}/site)
set(staged ${CMAKE_BINARY_DIR}/staged-resources)
file(GLOB_RECURSE shipped CONFIGURE_DEPENDS ${LINKLIGHT_WEB_RESOURCES}/*)

# The resources as shipped, but every sound as Ogg Vorbis (the game takes a clip's .wav or .ogg alike):
# the music is most of the download otherwise.
add_custom_command(OUTPUT ${staged}/stamp
  COMMAND ${CMAKE_COMMAND} -DFROM=${LINKLIGHT_WEB_RESOURCES} -DTO=${staged} -DOGGENC=${OGGENC}
          -P ${web_dir}/StageResources.cmake
  DEPENDS ${web_dir}/StageResources.cmake ${shipped}
  COMMENT "Staging the resources for the web, sounds as Ogg Vorbis")
add_custom_target(linklight_web_resources DEPENDS ${staged}/stamp)
add_dependencies(linklight linklight_web_resources)

set_target_properties(linklight PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".js")
target_link_options(linklight PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  -lidbfs.js --pre-js ${web_dir}/pre.js
  --preload-file ${staged}/resources@/resources
  -sEXPORTED_RUNTIME_METHODS=FS
  # emscripten 3.1.6 forgets these two when its socket calls are pulled in.
  -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
  --js-library ${web_dir}/library.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=linklight_sdl_helpers)
set_property(TARGET linklight APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js ${web_dir}/library.js ${staged}/stamp)

# The page, its icon and the manifest that opens it full screen when a phone keeps it on its home screen.
add_custom_command(TARGET linklight POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${web_dir}/manifest.json ${out}
  COMMAND ${CMAKE_COMMAND} -E copy ${staged}/resources/graphic/sprites/app_icon.png ${out}/icon.png)
