# The web build's two programs, from the same libraries: `kettlewick` for the page (its
# .js and .wasm go into site/ beside the page scripts/web.sh writes) and `kettlewick-node`,
# which runs headless under node on the real file system, for the scripted-play files.
# Debian's SDL opens audio through these; named in a file, as a shell would eat their '$'.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
set(KW_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
  # Every worker the game starts is made before main: a page cannot start one while
  # its main thread waits.
  -sPTHREAD_POOL_SIZE=12
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json)
target_link_options(kettlewick PRIVATE ${KW_WEB_LINK} -sENVIRONMENT=web,worker -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain']" -sINVOKE_RUN=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_INSTALL_FULL_DATADIR}/kettlewick"
  "SHELL:--preload-file /usr/share/fonts/truetype/wqy/wqy-microhei.ttc@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
set_target_properties(kettlewick PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site SUFFIX .js)

add_executable(kettlewick-node app/main.cpp)
target_link_libraries(kettlewick-node PRIVATE kw_app)
target_link_options(kettlewick-node PRIVATE ${KW_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(kettlewick-node PROPERTIES SUFFIX .js)

kw_use_project_flags(${CMAKE_SOURCE_DIR})
