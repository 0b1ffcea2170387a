# Build helpers shared by every module.

function(greenlight_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(GREENLIGHT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(GREENLIGHT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(GREENLIGHT_SANITIZE_THREAD)
    target_compile_options(${target} PRIVATE -fsanitize=thread)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# greenlight_module(<target> <dir under src/> [PUBLIC deps...] [PRIVATE deps...] [TEST deps...])
# Globs src/<dir>/*.cpp into one library; when tests/<dir> holds sources, they make the
# test executable test_<target>. A folder of headers alone is an interface library; a
# folder that does not exist yet declares nothing, so that the layer list can name it
# before its code lands (link it as $<TARGET_NAME_IF_EXISTS:target>).
function(greenlight_module target dir)
  cmake_parse_arguments(M "" "" "PUBLIC;PRIVATE;TEST" ${ARGN})
  if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${dir})
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
    greenlight_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${M_PUBLIC})
  endif()

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(tests)
    set(exe test_${target})
    add_executable(${exe} ${tests})
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${exe} PRIVATE ${target} test_support test_main ${M_PRIVATE} ${M_TEST} GTest::gmock)
    target_compile_definitions(${exe} PRIVATE GREENLIGHT_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
    greenlight_warnings(${exe})
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# Tests that start the built host program; they live in tests/program/.
function(greenlight_program_tests)
  file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/program/*.cpp)
  if(tests)
    add_executable(test_program ${tests})
    target_include_directories(test_program PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_program PRIVATE test_support nlohmann_json::nlohmann_json SQLite::SQLite3 PkgConfig::stb GTest::gtest_main)
    target_compile_definitions(test_program PRIVATE
      GREENLIGHT_BINARY="$<TARGET_FILE:greenlight>"
      GREENLIGHT_FAULTS_LIBRARY="$<TARGET_FILE:greenlight_faults>"
      GREENLIGHT_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
    add_dependencies(test_program greenlight greenlight_faults)
    greenlight_warnings(test_program)
    gtest_discover_tests(test_program DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endif()
endfunction()
