# ZORVAN_SANITIZE=address,undefined (make check) or thread (make tsan) builds everything, tests
# included, with those sanitizers. A report stops the program: no fault scrolls past as a warning.
set(ZORVAN_SANITIZE "" CACHE STRING "Sanitizers to build with (address,undefined or thread)")
if(ZORVAN_SANITIZE)
  add_compile_options(-fsanitize=${ZORVAN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZORVAN_SANITIZE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND ZORVAN_SANITIZE MATCHES "undefined")
    # GCC's vptr check misfires on the engine's member-function-pointer calls (selectors).
    add_compile_options(-fno-sanitize=vptr)
  endif()
endif()

# ZORVAN_FUZZ (make fuzz, clang only) adds libFuzzer's coverage to every library and builds the
# targets of tests/fuzz.
option(ZORVAN_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)
if(ZORVAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZORVAN_FUZZ needs clang (make fuzz sets it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
