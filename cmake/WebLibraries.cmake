# The browser build's libraries: built for WebAssembly by scripts/web-deps into EK_WEB_PREFIX
# and named here with the targets the desktop build gets from its packages. Nothing is taken
# from the host's include or library folders, and none of Emscripten's downloaded ports is used.
set(EK_WEB_PREFIX "" CACHE PATH "where scripts/web-deps installed the browser build's libraries")
if(NOT EXISTS "${EK_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "EK_WEB_PREFIX (${EK_WEB_PREFIX}) has no SDL2 for the web: run scripts/web")
endif()

# A static library of the prefix as an imported target.
function(ek_web_library target file)
  if(NOT EXISTS "${EK_WEB_PREFIX}/lib/${file}")
    message(FATAL_ERROR "${EK_WEB_PREFIX}/lib/${file} is missing: run scripts/web")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${EK_WEB_PREFIX}/lib/${file}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${EK_WEB_PREFIX}/include")
endfunction()

ek_web_library(ek_web_sdl2 libSDL2.a)
ek_web_library(ek_web_sdl2_image libSDL2_image.a)
ek_web_library(ek_web_sdl2_ttf libSDL2_ttf.a)
ek_web_library(ek_web_sdl2_mixer libSDL2_mixer.a)
ek_web_library(ek_web_freetype libfreetype.a)
ek_web_library(box2d::box2d libbox2d.a)
ek_web_library(SQLite::SQLite3 libsqlite3.a)
ek_web_library(pugixml::pugixml libpugixml.a)
ek_web_library(ZLIB::ZLIB libz.a)
ek_web_library(PkgConfig::ZSTD libzstd.a)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SDL2 INTERFACE "${EK_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE ek_web_sdl2_ttf ek_web_sdl2_image ek_web_sdl2_mixer
                                                ek_web_freetype ZLIB::ZLIB ek_web_sdl2)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${EK_WEB_PREFIX}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 INTERFACE "${EK_WEB_PREFIX}/include")

# C++ exceptions are caught (the command line and the scene reader use them), with
# WebAssembly's own exception handling: the older emulation sends every call that may throw
# through JavaScript, which makes the code a good deal larger and slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# clang 14 with libc++ 13 finds the coroutine types only in std::experimental and says so
# at every co_await; engine/compat/Coroutine.h is our one place for that gap.
add_compile_options(-Wno-deprecated-experimental-coroutine)
