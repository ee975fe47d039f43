# The web build's libraries: the same target names the desktop build gets from its packages,
# made from the static libraries that scripts/web-deps builds with emscripten.
set(PI_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built by scripts/web-deps")
if(NOT EXISTS "${PI_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${PI_WEB_DEPS}: run scripts/web-deps (or ./web) first")
endif()

function(pi_web_target name includes libs)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

set(_p "${PI_WEB_DEPS}")
pi_web_target(PkgConfig::SDL2 "${_p}/include;${_p}/include/SDL2"
  "${_p}/lib/libSDL2_image.a;${_p}/lib/libSDL2_ttf.a;${_p}/lib/libfreetype.a;${_p}/lib/libSDL2_mixer.a;${_p}/lib/libSDL2.a")
pi_web_target(box2d::box2d "${_p}/include" "${_p}/lib/libbox2d.a")
pi_web_target(SQLite::SQLite3 "${_p}/include" "${_p}/lib/libsqlite3.a")
pi_web_target(nlohmann_json::nlohmann_json "${_p}/include" "")
pi_web_target(spdlog::spdlog "${_p}/include" "")
set_target_properties(spdlog::spdlog PROPERTIES
  INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
pi_web_target(Threads::Threads "" "")

# The toolchain's C++ library lacks a few C++20 pieces the engine uses (see browser/compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/browser/compat")
# The engine reports failures with exceptions; catching them needs them on in every object.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# No libcurl in the browser: the remote configuration reads files there (see its service).
pi_web_target(CURL::libcurl "" "")
