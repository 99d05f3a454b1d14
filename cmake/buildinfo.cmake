# Writes the build's version header: the project version and, when the source is a git work tree,
# its commit (with "-dirty" when tracked files differ from it). Run at every build; the header is
# rewritten only when its text changes, so an unchanged commit rebuilds nothing.
# Inputs: SOURCE_DIR, OUTPUT, VERSION.
set(commit "")
find_program(GIT_COMMAND git)
if(GIT_COMMAND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_COMMAND}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  else()
    execute_process(COMMAND "${GIT_COMMAND}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(changes)
      string(APPEND commit "-dirty")
    endif()
  endif()
endif()
set(text "// Made by the build: the version and commit of this build.\n#pragma once\n#define ZUM_BUILD_VERSION \"${VERSION}\"\n#define ZUM_BUILD_COMMIT \"${commit}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
