# The web face: the desktop's window, renderers and input on SDL's browser backend and WebGL 2,
# the browser's frame loop, sound and store, and the page's entry. Its output is exitlane.js,
# exitlane.wasm and exitlane.data (the levels, the configuration and the interface font).

# The desktop's sound (SDL2_mixer), screenshots (libpng) and frame loop stay on the desktop.
file(GLOB web_desktop_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/desktop/*.cpp)
list(FILTER web_desktop_sources EXCLUDE REGEX
  "/(audio_sdl_device|png_writer|screenshot_file|frame_loop|bench_recorder|offscreen)\\.cpp$")
add_library(exitlane_desktop STATIC ${web_desktop_sources})
target_include_directories(exitlane_desktop PUBLIC ${CMAKE_SOURCE_DIR}/src/web/gl)
target_link_libraries(exitlane_desktop
  PUBLIC exitlane_engine PRIVATE exitlane_warnings SDL2::SDL2 SDL2_ttf::SDL2_ttf)

exitlane_sources(web_sources src/web)
add_library(exitlane_web STATIC ${web_sources})
target_link_libraries(exitlane_web PUBLIC exitlane_desktop PRIVATE exitlane_warnings SDL2::SDL2)

add_executable(exitlane app/web/main.cpp app/startup.cpp app/log_sinks.cpp)
target_include_directories(exitlane PRIVATE app)
target_compile_definitions(exitlane PRIVATE EXITLANE_VERSION="${PROJECT_VERSION}")
target_link_libraries(exitlane PRIVATE exitlane_warnings exitlane_game exitlane_web)
set(_font /usr/share/fonts/truetype/dejavu)
target_link_options(exitlane PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','UTF8ToString','dynCall']" -sDYNCALLS=1
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/share/exitlane/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/share/exitlane/config"
  "SHELL:--preload-file ${_font}/DejaVuSans.ttf@${_font}/DejaVuSans.ttf"
  "SHELL:--preload-file ${_font}/DejaVuSans-Bold.ttf@${_font}/DejaVuSans-Bold.ttf")
