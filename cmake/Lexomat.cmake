# One static library per source folder: every .cpp of the folder, headers found
# from the repository root ("tv/view.h").
function(lexomat_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
function(lexomat_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LEXOMAT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LEXOMAT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Folders that drive the program headless carry the label "screen" (ctest -L screen).
  set(labels "")
  if("tv_headless" IN_LIST ARG_DEPS)
    set(labels screen)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LEXOMAT_SEED=1" LABELS "${labels}")
endfunction()

# source compressed to output as Debian packages keep documentation (-n leaves out the name
# and time, so every build gives the same bytes), made by target with every build.
function(lexomat_gzip target source output)
  find_program(GZIP gzip REQUIRED)
  add_custom_command(OUTPUT ${output}
                     COMMAND sh -c "'${GZIP}' -9n -c \"$0\" > \"$1\"" ${source} ${output}
                     DEPENDS ${source}
                     VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
