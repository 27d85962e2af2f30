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
# The interface font, cut down to the characters the game can draw: printable ASCII, Latin-1, the
# dashes, quotes, bullet and ellipsis, and basic Cyrillic (tests/web/font_test.py checks that every
# text in the game's sources is covered), without the hinting instructions, which shape nothing
# at the sizes the game draws its text on a phone's screen and are half of each file.
set(_font /usr/share/fonts/truetype/dejavu)
set(_font_characters U+0020-007E,U+00A0-00FF,U+0401,U+0410-044F,U+0451,U+2013-2014,U+2018-201E,U+2022,U+2026)
set(_subset_fonts)
foreach(_face DejaVuSans DejaVuSans-Bold)
  set(_subset ${CMAKE_BINARY_DIR}/fonts/${_face}.ttf)
  add_custom_command(OUTPUT ${_subset}
    COMMAND pyftsubset ${_font}/${_face}.ttf --unicodes=${_font_characters} --no-hinting --output-file=${_subset}
    DEPENDS ${_font}/${_face}.ttf
    COMMENT "Cutting ${_face} down to the game's characters")
  list(APPEND _subset_fonts ${_subset})
endforeach()
# The catalogue and the level files it names, written compactly (tools/pack_levels.py).
set(_levels ${CMAKE_BINARY_DIR}/levels)
file(GLOB_RECURSE _level_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/*.json)
add_custom_command(OUTPUT ${_levels}/catalogue.json
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/pack_levels.py ${CMAKE_SOURCE_DIR}/levels ${_levels}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/pack_levels.py ${_level_sources}
  COMMENT "Packing the level catalogue")
add_custom_target(exitlane_packed DEPENDS ${_subset_fonts} ${_levels}/catalogue.json)
add_dependencies(exitlane exitlane_packed)
set_property(TARGET exitlane APPEND PROPERTY LINK_DEPENDS ${_subset_fonts} ${_levels}/catalogue.json)
# The game uses no WebGL extension: WebGL 2 holds all it draws with. Left on, emscripten would ask
# the browser for every extension it offers as the context is made, which holds up the start.
target_link_options(exitlane PRIVATE
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','UTF8ToString','stringToUTF8','lengthBytesUTF8','dynCall']" -sDYNCALLS=1 "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--preload-file ${_levels}@/share/exitlane/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/share/exitlane/config"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${_font}/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${_font}/DejaVuSans-Bold.ttf")
