# The web build's libraries: SDL2 and its companions, FreeType and SQLite as scripts/setup-web built them for
# WebAssembly into LINKLIGHT_WEB_PREFIX. They stand behind the same target names the desktop build finds
# through pkg-config and CMake, so the platform layer links them unchanged.
set(LINKLIGHT_WEB_PREFIX "$ENV{HOME}/.cache/linklight-web/prefix" CACHE PATH "Where scripts/setup-web installed the web libraries")
if(NOT EXISTS ${LINKLIGHT_WEB_PREFIX}/stamp)
  message(FATAL_ERROR "No web libraries in ${LINKLIGHT_WEB_PREFIX}: run scripts/setup-web first")
endif()

# What the web build's C++ library lacks of C++20, filled in (platform/web/include).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
# ... which the compiler accepts with a warning about its future versions.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game catches exceptions (bad level lines, bad JSON); emscripten turns catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(web_lib ${LINKLIGHT_WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${LINKLIGHT_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_mixer.a
  ${web_lib}/libSDL2.a)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${LINKLIGHT_WEB_PREFIX}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${web_lib}/libsqlite3.a)

# nlohmann/json is headers only: Debian's copy, seen alone (the host's other headers must stay out of sight).
set(web_json ${CMAKE_BINARY_DIR}/web-include)
file(COPY /usr/include/nlohmann DESTINATION ${web_json})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_json})
