# Build helpers shared by every folder: wxWidgets and libxml2 as imported targets,
# our warning and sanitizer flags, one library per source folder and one test
# binary (plus one GUI test binary) per test folder.

find_program(WX_CONFIG wx-config REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)

# Turns the output of wx-config into an interface target; include directories are
# marked SYSTEM so warnings inside the toolkit's headers never fail our build.
function(kv_wx_target target components)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${components}
                  OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${components}
                  OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  separate_arguments(libs UNIX_COMMAND "${libs}")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  foreach(flag IN LISTS cflags)
    if(flag MATCHES "^-I(.*)")
      target_include_directories(${target} SYSTEM INTERFACE "${CMAKE_MATCH_1}")
    elseif(flag STREQUAL "-DwxUSE_GUI=0")
      # Set privately on GUI-free libraries only: it must not leak into GUI
      # targets that link them.
    elseif(flag MATCHES "^-D(.*)")
      target_compile_definitions(${target} INTERFACE "${CMAKE_MATCH_1}")
    else()
      target_compile_options(${target} INTERFACE "${flag}")
    endif()
  endforeach()
  target_link_libraries(${target} INTERFACE ${libs})
endfunction()

kv_wx_target(kv_wx_base "base")
kv_wx_target(kv_wx_gui "std,aui,html,adv")

set(KV_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
set(KV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

function(kv_apply_common target)
  target_compile_options(${target} PRIVATE ${KV_WARNINGS})
  if(KV_SANITIZE)
    target_compile_options(${target} PRIVATE ${KV_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC ${KV_SANITIZER_FLAGS})
  endif()
  if(KV_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# kv_add_library(NAME kv_model KIND base|gui [DEPS ...] [PCH headers...])
# Every .cpp in the calling folder belongs to the library. GUI-free libraries
# (KIND base) link the toolkit's base library and libxml2 only.
function(kv_add_library)
  cmake_parse_arguments(A "" "NAME;KIND" "DEPS;PCH" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose first sources are still to come.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${A_NAME} STATIC ${sources})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(A_KIND STREQUAL "gui")
    target_link_libraries(${A_NAME} PUBLIC kv_wx_gui LibXml2::LibXml2 ${A_DEPS})
    set(pch <wx/wx.h>)
  else()
    target_link_libraries(${A_NAME} PUBLIC kv_wx_base LibXml2::LibXml2 ${A_DEPS})
    target_compile_definitions(${A_NAME} PRIVATE wxUSE_GUI=0)
    set(pch <wx/string.h> <wx/arrstr.h> <wx/filename.h> <vector> <memory> <string>)
  endif()
  target_precompile_headers(${A_NAME} PRIVATE ${pch} ${A_PCH})
  kv_apply_common(${A_NAME})
endfunction()

# kv_add_tests(NAME model DEPS kv_model ...)
# Every *_test.cpp in the calling folder goes into <NAME>_tests; every
# *_gui_test.cpp into <NAME>_gui_tests, which starts the toolkit and carries
# the CTest label "gui". Plain tests are discovered one by one; each GUI
# binary runs as one test, never beside another GUI binary.
# The test framework only where tests are built: a build of the program
# alone needs none of it.
if(KV_TESTS)
  include(GoogleTest)
  find_package(GTest REQUIRED)
endif()
function(kv_add_tests)
  cmake_parse_arguments(A "QUIET_TOOLKIT" "NAME" "DEPS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB gui CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_gui_test.cpp)
  set(plain ${all})
  if(gui)
    list(REMOVE_ITEM plain ${gui})
  endif()
  if(plain)
    add_executable(${A_NAME}_tests ${plain})
    target_link_libraries(${A_NAME}_tests PRIVATE kv_test_main ${A_DEPS})
    target_precompile_headers(${A_NAME}_tests PRIVATE <gtest/gtest.h> <wx/string.h>)
    kv_apply_common(${A_NAME}_tests)
    gtest_discover_tests(${A_NAME}_tests
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "KV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
      DISCOVERY_TIMEOUT 60)
  endif()
  if(gui)
    add_executable(${A_NAME}_gui_tests ${gui})
    target_link_libraries(${A_NAME}_gui_tests PRIVATE kv_test_gui_main ${A_DEPS})
    target_precompile_headers(${A_NAME}_gui_tests PRIVATE <gtest/gtest.h> <wx/wx.h>)
    kv_apply_common(${A_NAME}_gui_tests)
    # One process for the whole binary: starting the toolkit costs seconds
    # under the sanitizers, far more than most of these tests take.
    # QUIET_TOOLKIT: the binary also fails when the toolkit complained on the
    # error stream while it ran (see tools/check_quiet_toolkit.sh).
    if(A_QUIET_TOOLKIT)
      add_test(NAME ${A_NAME}_gui_tests
        COMMAND ${PROJECT_SOURCE_DIR}/tools/check_quiet_toolkit.sh $<TARGET_FILE:${A_NAME}_gui_tests>
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    else()
      add_test(NAME ${A_NAME}_gui_tests COMMAND ${A_NAME}_gui_tests
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endif()
    # All GUI binaries share one X display: a window one of them opens can
    # take the pointer or the keyboard from another's window, so they run
    # one after the other.
    set_tests_properties(${A_NAME}_gui_tests PROPERTIES LABELS gui
      ENVIRONMENT "KV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
      RESOURCE_LOCK x_display)
  endif()
endfunction()
