# cmake -DSOURCE_DIR=... -DOUTPUT=... [-DCOMMIT=...] -P build-commit.cmake
# Writes OUTPUT, a header defining MAPVANE_COMMIT: COMMIT when given, else the commit
# the source tree is checked out at (", with local changes" when files differ from it),
# else "unknown" (a source tree without git, or one inside another project's
# repository). Run at every build; the file is rewritten only when the text changes,
# so that nothing is rebuilt for nothing.
if(NOT COMMIT)
  set(COMMIT "unknown")
  find_program(git git NO_CACHE)
  if(git)
    execute_process(COMMAND ${git} -C ${SOURCE_DIR} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${SOURCE_DIR}" source)
    endif()
    if(NOT failed AND top STREQUAL source)
      execute_process(COMMAND ${git} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                      OUTPUT_VARIABLE head RESULT_VARIABLE failed
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT failed AND head)
        set(COMMIT "${head}")
        execute_process(COMMAND ${git} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                        OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
        if(NOT failed AND changes)
          string(APPEND COMMIT ", with local changes")
        endif()
      endif()
    endif()
  endif()
endif()
set(text "// Made by cmake/build-commit.cmake at build time.\n#define MAPVANE_COMMIT \"${COMMIT}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
