# Every source folder is one object library named after its path (engine/gfx -> engine_gfx).
# Sources are picked up from the folder so that adding a module needs no list edits; a folder
# with no sources yet makes no library.
function(brinemark_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Threads::Threads)
  # Most of a source's compile time goes to its headers: CI compiles a folder in batches of
  # sources that read them once. The names of a folder's anonymous namespaces must then differ.
  if(BRINEMARK_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # gcc takes a source's own record that holds a type of its anonymous namespace, once included
    # into the batch, for a header's.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Tests, fuzz harnesses and benchmarks mostly drive the code under test. In the ASan/UBSan build
# they are compiled unoptimised and uninstrumented, in a quarter of the time; the code they call
# keeps its checks.
function(brinemark_harness_code target)
  if(BRINEMARK_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=all)
  endif()
endfunction()

# A static library made of the object libraries of the given names that exist.
function(brinemark_combined_library name)
  set(objects)
  foreach(part ${ARGN})
    if(TARGET ${part})
      list(APPEND objects $<TARGET_OBJECTS:${part}>)
    endif()
  endforeach()
  add_library(${name} STATIC ${objects})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The test suites of the given *_thread_test.cpp files.
function(brinemark_thread_suites out files)
  set(suites)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^TEST(_F)?\\(")
    foreach(line ${lines})
      string(REGEX REPLACE "^TEST(_F)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

# The *_thread_test.cpp files of the folder that hold a suite other than the given ones.
function(brinemark_thread_files_beyond out)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_thread_test.cpp)
  set(kept)
  foreach(file ${files})
    brinemark_thread_suites(suites "${file}")
    list(REMOVE_ITEM suites ${ARGN})
    if(suites)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# One test program per folder of tests/. Its cases run in one process, one after another (a
# process per case cost far more than the cases themselves, above all under the sanitizers),
# except the threaded ones. Tests that start threads live in files named *_thread_test.cpp; each
# of their suites runs as a test of its own, so that it plays the same cases in the same order,
# from a fresh process, in every build, and the long runs go side by side. The ThreadSanitizer
# build (BRINEMARK_TSAN) makes its programs of those files alone, labelled "threads", all built by
# the target thread_tests. The suites named after LONG_RUNS play long scripted games whose
# threads hand work over as the shorter runs' and the whole loop's do: the ThreadSanitizer build
# leaves them out.
function(brinemark_folder_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LONG_RUNS")
  set(labels)
  if(BRINEMARK_TSAN)
    brinemark_thread_files_beyond(sources ${arg_LONG_RUNS})
    set(labels LABELS threads)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} brinemark_test_support GTest::gtest_main)
  if(BRINEMARK_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # The code under test keeps the build's optimisation; the test files themselves, mostly
  # fixtures and expectations, build much quicker without the costlier passes.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
  brinemark_harness_code(${name})
  # Golden files are found beside the tests' sources, whatever path the compiler was given.
  target_compile_definitions(${name} PRIVATE BRINEMARK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(environment "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  set(thread_files ${sources})
  list(FILTER thread_files INCLUDE REGEX "_thread_test\\.cpp$")
  brinemark_thread_suites(suites "${thread_files}")
  if(BRINEMARK_TSAN AND arg_LONG_RUNS)
    list(REMOVE_ITEM suites ${arg_LONG_RUNS})
  endif()
  if(NOT BRINEMARK_TSAN)
    set(filter)
    if(suites)
      list(TRANSFORM suites APPEND ".*" OUTPUT_VARIABLE threaded)
      list(JOIN threaded ":" threaded)
      set(filter --gtest_filter=-${threaded})
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 ${filter})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  foreach(suite ${suites})
    add_test(NAME ${name}_${suite} COMMAND ${name} --gtest_brief=1 --gtest_filter=${suite}.*)
    set_tests_properties(${name}_${suite} PROPERTIES ENVIRONMENT "${environment}" ${labels})
  endforeach()
  if(BRINEMARK_TSAN)
    add_dependencies(thread_tests ${name})
  endif()
endfunction()
