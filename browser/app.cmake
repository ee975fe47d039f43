# The web page: the game compiled to WebAssembly, its content packaged as preloaded data, and
# the page that hosts the canvas. Output in the build folder: index.html, puzzle-isle.js,
# puzzle-isle.wasm, puzzle-isle.data.
add_executable(puzzle-isle browser/web_main.cpp)
target_link_libraries(puzzle-isle PRIVATE game)
target_compile_definitions(puzzle-isle PRIVATE PI_APP_VERSION="${PROJECT_VERSION}" PI_APP_ID="${PI_APP_ID}")
target_link_options(puzzle-isle PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file *.md"
  "SHELL:--exclude-file *.txt"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -sFETCH=1
  "-sEXPORTED_FUNCTIONS=['_main','_pi_web_start','_pi_web_sync_done','_pi_web_visibility','_pi_web_status','_pi_web_point_of','_pi_web_hand_over']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']"
  # SDL's audio needs these JS helpers; the names start with '$', hence the file.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/browser/library_functions.json")
file(GLOB_RECURSE PI_WEB_CONTENT CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
set_property(TARGET puzzle-isle APPEND PROPERTY LINK_DEPENDS "${PI_WEB_CONTENT}")
# Where the page's remote configuration comes from: an http(s) URL, or a path relative to the
# page; empty: none (the page's ?config= may still name a document on its own site).
set(PI_WEB_REMOTE_CONFIG "" CACHE STRING "The web page's remote configuration URL (empty: none)")
configure_file("${CMAKE_SOURCE_DIR}/browser/index.html" "${CMAKE_BINARY_DIR}/index.html" @ONLY)
