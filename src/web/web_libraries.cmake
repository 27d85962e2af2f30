# The libraries of the browser build, as the targets the desktop build finds on the system:
# SDL2, SDL2_ttf (with FreeType), Box2D and SQLite built by scripts/build-web into
# EXITLANE_WEB_PREFIX, fmt in header-only mode and nlohmann/json from their Debian headers, staged
# in that prefix's include folder.
if(NOT EXITLANE_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs EXITLANE_WEB_PREFIX (use scripts/build-web)")
endif()
set(_web_include ${EXITLANE_WEB_PREFIX}/include)
set(_web_lib ${EXITLANE_WEB_PREFIX}/lib)

function(exitlane_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${_web_lib}/${file})
  target_include_directories(${target} INTERFACE ${ARGN})
endfunction()

exitlane_web_library(SDL2::SDL2 libSDL2.a ${_web_include}/SDL2)
exitlane_web_library(exitlane_freetype libfreetype.a)
exitlane_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ${_web_include}/SDL2)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE exitlane_freetype SDL2::SDL2)
exitlane_web_library(box2d::box2d libbox2d.a ${_web_include})
exitlane_web_library(SQLite::SQLite3 libsqlite3.a ${_web_include})

add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
target_include_directories(fmt::fmt INTERFACE ${_web_include})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${_web_include})
# WebGL 2 through the one header the drawing includes, under libepoxy's name.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::EPOXY INTERFACE ${CMAKE_SOURCE_DIR}/src/web/gl)

# The standard library here lacks <expected> and <coroutine>; the stand-ins come first.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/compat)

# The game reports bad files by exceptions, so they are caught in the browser too.
add_compile_options(-fwasm-exceptions)
# Its clang takes the coroutine types from std::experimental, with a warning per coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
