# Unity builds: a target's sources compiled a batch at a time, so the headers
# they share (the standard library's, glm, the engine's) are parsed once a
# batch rather than once a file. A clean build takes far less CPU; an edit
# recompiles its whole batch, so the everyday build leaves it off and the test
# command, which builds its trees from nothing on a fresh machine, turns it on.
option(KW_UNITY_BUILD "Compile each library's and test program's sources in batches" OFF)

# Eight files a batch: large enough that the shared headers stop dominating,
# small enough that a many-core machine still has batches to spread.
set(KW_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

function(kw_unity_build target)
  if(KW_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KW_UNITY_BATCH})
  endif()
endfunction()
