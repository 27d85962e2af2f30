# The web face: the window, input and drawing shared with the desktop (src/sdl/, src/render/) on
# SDL's browser backend and WebGL 2, the browser's frame loop, sound and store, and the page's
# entry. Its output is exitlane.js, exitlane.wasm and exitlane.data (the levels, the configuration
# and the interface font).

exitlane_sources(web_sources src/web)
add_library(exitlane_web STATIC ${web_sources})
target_link_libraries(exitlane_web PUBLIC exitlane_sdl PRIVATE exitlane_warnings SDL2::SDL2)

add_executable(exitlane app/web/main.cpp app/startup.cpp app/log_sinks.cpp)
target_include_directories(exitlane PRIVATE app)
target_compile_definitions(exitlane PRIVATE EXITLANE_VERSION="${PROJECT_VERSION}")
target_link_libraries(exitlane PRIVATE exitlane_warnings exitlane_game exitlane_web)
set(_font /usr/share/fonts/truetype/dejavu)
target_link_options(exitlane PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','UTF8ToString','stringToUTF8','lengthBytesUTF8','dynCall']" -sDYNCALLS=1 "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/share/exitlane/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/share/exitlane/config"
  "SHELL:--preload-file ${_font}/DejaVuSans.ttf@${_font}/DejaVuSans.ttf"
  "SHELL:--preload-file ${_font}/DejaVuSans-Bold.ttf@${_font}/DejaVuSans-Bold.ttf")
