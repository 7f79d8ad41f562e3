# The WebAssembly build (emcmake, see scripts/web.sh): the same targets the desktop build
# finds on the system, made from the libraries built into KW_WEB_PREFIX, and the web's
# shims in front of the system headers.
if(NOT KW_WEB_PREFIX)
  message(FATAL_ERROR "KW_WEB_PREFIX: the folder scripts/web.sh built the libraries into")
endif()
set(KW_WEB_SHIMS ${CMAKE_SOURCE_DIR}/src/web/shim)
# Threads need the page to be cross-origin isolated (scripts/web/serve.py sends the headers).
set(KW_WEB_THREADS -pthread)
add_compile_options(${KW_WEB_THREADS})
add_link_options(${KW_WEB_THREADS})
# The script runner and the monkey end a run by throwing its report, which emcc's default
# lets through every catch (the program then ends on a bare exception): they alone are built
# to catch. Built so, a file's calls reset the stack as a throw leaves them, the browser's
# endless-loop throw too, which would free the stack the frame loop's objects stand on.
# (-fwasm-exceptions catches nothing in a threaded build of this emscripten.)
set_source_files_properties(app/ScriptRunner.cpp app/Monkey.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
add_link_options(-fexceptions)

function(kw_web_library target)  # TARGET [LIBRARY-FILES...]: headers from the prefix
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files ${ARGN})
  list(TRANSFORM files PREPEND ${KW_WEB_PREFIX}/lib/)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${KW_WEB_PREFIX}/include;${KW_WEB_PREFIX}/include/SDL2")
endfunction()

# Header-only, Debian's own headers (system includes, so their warnings stay quiet).
kw_web_library(glm::glm)
set_target_properties(glm::glm PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/debian-headers)
file(CREATE_LINK /usr/include/glm ${CMAKE_BINARY_DIR}/debian-headers/glm SYMBOLIC)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/debian-headers/nlohmann SYMBOLIC)
kw_web_library(nlohmann_json::nlohmann_json)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/debian-headers)

kw_web_library(fmt::fmt libfmt.a)
kw_web_library(ZLIB::ZLIB libz.a)
kw_web_library(PNG::PNG libpng16.a libz.a)
kw_web_library(libjpeg-turbo::turbojpeg libturbojpeg.a)
kw_web_library(PkgConfig::MPG123 libmpg123.a)
# The journal finds it with find_package, as on the desktop.
# (Forced: a new library cache, a new KW_WEB_PREFIX, must not keep the old one's.)
set(SQLite3_INCLUDE_DIR ${KW_WEB_PREFIX}/include CACHE PATH "" FORCE)
set(SQLite3_LIBRARY ${KW_WEB_PREFIX}/lib/libsqlite3.a CACHE FILEPATH "" FORCE)
kw_web_library(SDL2::SDL2 libSDL2.a)
kw_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a libz.a)
kw_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a libmpg123.a)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# No fontconfig in a browser: the font comes packed (web/WebFont.cpp).
add_library(Fontconfig::Fontconfig INTERFACE IMPORTED GLOBAL)
# GL is WebGL 2 through emscripten's GLES 3 headers, behind the shim of epoxy's header.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_LINK_OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
include_directories(BEFORE SYSTEM ${KW_WEB_SHIMS})
# libc and libc++ functions emscripten lacks are declared for every file.
add_compile_options("SHELL:-include ${KW_WEB_SHIMS}/WebLibc.h")

# Desktop files the web replaces with its own (in src/web).
set(KW_SOURCES_REPLACED "/desktop/(ControlPlaces|DeviceMotion|FontLocator|FrameLoop|GlContextRequest|MixerLibrary|RenderScale|TextEntryPlace)\\.cpp$|/engine/(DeviceFiles|DataFolderFlock)\\.cpp$")
