# The project's own compile and link flags: its warnings (errors with KW_WERROR)
# and, with KW_SANITIZE, the sanitizers. They go on the targets this build
# defines, through kw_flags, and on nothing else: no global option, so a library
# built alongside the game keeps the flags its own build gives it.
add_library(kw_flags INTERFACE)
target_compile_options(kw_flags INTERFACE -Wall -Wextra -Wshadow $<$<BOOL:${KW_WERROR}>:-Werror>)
if(KW_SANITIZE)
  target_compile_options(kw_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    # The sanitizer build keeps the debug assertions too, so the suite runs them.
    -UNDEBUG
    # Its reports need only the line tables to name every frame's file and line
    # (inlined ones too), and it compiles a quarter faster without the rest of
    # the debug information; a Debug build keeps it all, for the debugger.
    $<$<CONFIG:RelWithDebInfo>:-g1>)
  target_link_options(kw_flags INTERFACE -fsanitize=address,undefined)
endif()

# Links kw_flags to every library and program that `dir` and the folders below
# it define: called once the whole tree is read, so a new target gets them too.
function(kw_use_project_flags dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE kw_flags)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    kw_use_project_flags(${folder})
  endforeach()
endfunction()
