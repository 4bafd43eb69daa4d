# The checking build (make test-sanitize): clang with AddressSanitizer and
# UndefinedBehaviorSanitizer on every file, every undefined-behaviour report
# fatal, -O1 and line tables only (stack traces with lines, little to
# compile). The fuzz targets of tests/fuzz are built here too.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "STYLANO_SANITIZE needs clang (the fuzz targets use libFuzzer)")
endif()

set(STYLANO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_compile_options(${STYLANO_SANITIZE_FLAGS} -O1 -gline-tables-only)
add_link_options(${STYLANO_SANITIZE_FLAGS})

# How every test program, fuzz target and program they start runs here: the
# first report of any sanitizer ends the run with an error. Leaks count, but
# Qt, fontconfig and the platform plugins keep memory until the process ends;
# tests/sanitize/lsan.supp names those libraries and nothing of ours.
set(STYLANO_SANITIZER_ENV
  "ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitize/lsan.supp:print_suppressions=0")

# The same settings for ctest (tests/CMakeLists.txt includes this script in
# the test files, so that test discovery runs under them too) and for the
# shell (make fuzz).
set(STYLANO_SANITIZER_ENV_SCRIPT ${CMAKE_BINARY_DIR}/sanitizer-env.cmake)
set(_ctest_script "")
set(_shell_script "")
foreach(assignment ${STYLANO_SANITIZER_ENV})
  string(REGEX MATCH "^[A-Z_]+" _name "${assignment}")
  string(REGEX REPLACE "^[A-Z_]+=" "" _value "${assignment}")
  string(APPEND _ctest_script "set(ENV{${_name}} \"${_value}\")\n")
  string(APPEND _shell_script "export ${assignment}\n")
endforeach()
file(WRITE ${STYLANO_SANITIZER_ENV_SCRIPT} "${_ctest_script}")
file(WRITE ${CMAKE_BINARY_DIR}/sanitizer-env.sh "${_shell_script}")
