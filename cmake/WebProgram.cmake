# The web build's two programs, from the same libraries: `kettlewick` for the page (its
# .js and .wasm go into site/ beside the page scripts/web.sh writes) and `kettlewick-node`,
# which runs headless under node on the real file system, for the scripted-play files.
# Debian's SDL opens audio through these; named in a file, as a shell would eat their '$'.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
# The font the first screen draws with: the WenQuanYi face cut to the characters of the
# language files and of the sources' own texts, with printable ASCII and Latin-1 for what a
# player types (the page fetches the whole font later, src/web/WebFont.cpp).
set(KW_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(KW_WEB_FONT_CUT ${CMAKE_BINARY_DIR}/font/wqy-microhei-texts.ttf)
file(GLOB_RECURSE KW_WEB_LANGUAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.txt)
file(GLOB_RECURSE KW_WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${KW_WEB_FONT_CUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${CMAKE_COMMAND} -E cat ${KW_WEB_LANGUAGE_FILES} ${KW_WEB_TEXT_SOURCES} > ${CMAKE_BINARY_DIR}/font/texts.txt
  COMMAND pyftsubset ${KW_WEB_FONT} --font-number=0 --text-file=${CMAKE_BINARY_DIR}/font/texts.txt
    --unicodes=U+0020-007E,U+00A0-00FF --notdef-outline --output-file=${KW_WEB_FONT_CUT}
  DEPENDS ${KW_WEB_FONT} ${KW_WEB_LANGUAGE_FILES} ${KW_WEB_TEXT_SOURCES}
  COMMENT "Cutting the font to the game's texts")
add_custom_target(kw_web_font_cut DEPENDS ${KW_WEB_FONT_CUT})

set(KW_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
  # Every worker the game starts is made before main: a page cannot start one while
  # its main thread waits.
  -sPTHREAD_POOL_SIZE=12
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json)
target_link_options(kettlewick PRIVATE ${KW_WEB_LINK} -sENVIRONMENT=web,worker -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain','ccall']" -sINVOKE_RUN=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_INSTALL_FULL_DATADIR}/kettlewick"
  "SHELL:--preload-file ${KW_WEB_FONT_CUT}@/usr/share/fonts/truetype/wqy/wqy-microhei-texts.ttf")
set_target_properties(kettlewick PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site SUFFIX .js
  LINK_DEPENDS "${KW_WEB_FONT_CUT};${KW_WEB_LANGUAGE_FILES}")
add_dependencies(kettlewick kw_web_font_cut)

add_executable(kettlewick-node app/main.cpp)
target_link_libraries(kettlewick-node PRIVATE kw_app)
target_link_options(kettlewick-node PRIVATE ${KW_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(kettlewick-node PROPERTIES SUFFIX .js)

kw_use_project_flags(${CMAKE_SOURCE_DIR})
