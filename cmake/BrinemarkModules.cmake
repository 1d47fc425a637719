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

# One test program per folder of tests/, each case registered with CTest. Tests that start
# threads live in files named *_thread_test.cpp; the ThreadSanitizer build (BRINEMARK_TSAN) makes
# its programs of those files alone, labelled "threads", all built by the target thread_tests.
function(brinemark_folder_tests name)
  set(pattern *_test.cpp)
  set(labels)
  if(BRINEMARK_TSAN)
    set(pattern *_thread_test.cpp)
    set(labels LABELS threads)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} brinemark_test_support GTest::gtest_main)
  # One variable per property: the discovered tests' properties are written out as a flat list,
  # so a two-entry ENVIRONMENT would lose its second entry and shift the pairs after it.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=dummy ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy
    ${labels})
  if(BRINEMARK_TSAN)
    add_dependencies(thread_tests ${name})
  endif()
endfunction()
