# The browser build (scripts/web/build): the game as lumen-drift-zero.html,
# .js, .wasm and .data, the page a static host serves. LDZ_WEB_DATA names the
# folder packed into the .data (resource/ with the sounds made Ogg Vorbis,
# fonts/ with the cut-down font), which scripts/web/build stages; the
# files appear under / in the page's file system, the game's working folder.
set(LDZ_WEB_DATA "" CACHE PATH "The folder whose files the page's .data holds (scripts/web/build makes it)")

# What every program for the browser or for node links with: memory that
# grows with the catalogues; the runtime functions SDL's audio resumes its
# AudioContext with and calls back through, which this Emscripten leaves out
# unless asked for (named in a file: the $ of their names does not survive
# make and the shell).
set(LDZ_WEB_LINK_OPTIONS -Oz -sALLOW_MEMORY_GROWTH=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/runtime-functions.json)
add_link_options(${LDZ_WEB_LINK_OPTIONS})
target_link_options(lumen-drift-zero PRIVATE ${LDZ_WEB_LINK_OPTIONS})

set_target_properties(lumen-drift-zero PROPERTIES SUFFIX ".html")
# The page as written: minifying it takes htmlmin, which Debian does not ship.
target_link_options(lumen-drift-zero PRIVATE -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
  --shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/page.js"
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall])
set_property(TARGET lumen-drift-zero APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/shell.html ${CMAKE_CURRENT_LIST_DIR}/page.js)
if(LDZ_WEB_DATA)
  target_link_options(lumen-drift-zero PRIVATE "SHELL:--preload-file ${LDZ_WEB_DATA}@/")
  # The .data is written by the link: a changed sound or font links again.
  file(GLOB_RECURSE LDZ_WEB_DATA_FILES CONFIGURE_DEPENDS ${LDZ_WEB_DATA}/*)
  set_property(TARGET lumen-drift-zero APPEND PROPERTY LINK_DEPENDS ${LDZ_WEB_DATA_FILES})
endif()

# The tests and benchmarks run under node (scripts/web/test, bench/web-run):
# the machine's own files through NODERAWFS, as the native tests see them,
# the environment the test was started with, and the exit status of main.
if(LDZ_BUILD_TESTS OR LDZ_BUILD_BENCH)
  add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/node-environment.js")
  set(LDZ_WEB_TEST_LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/node-environment.js)
endif()
