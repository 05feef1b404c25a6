# One static library per source folder: every .cpp of the folder belongs to it (RECURSE: of its
# subfolders too), so that adding a module needs no edit of a build file.
# PLAIN marks a library that never includes a Qt header (the calculation and the design model).
function(rdtq_library name dir)
  cmake_parse_arguments(L "RECURSE;PLAIN" "" "LIBS" ${ARGN})
  set(patterns ${dir}/*.cpp ${dir}/*.h)
  if(NOT L_PLAIN)
    list(APPEND patterns ${dir}/*.qrc)
  endif()
  if(L_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  endif()
  add_library(${name} STATIC ${sources})
  if(L_PLAIN)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# Tests keep line tables only: a failure's backtrace still names file and line, while the full
# variable tracking of -g took about a third of the compile time of the large test files.
# The code generated is the same at every -g level.
function(rdtq_test_debug_lines name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
endfunction()

# One test executable per tests/ folder; each GoogleTest case is its own CTest test.
# QT makes the executable start a QApplication (offscreen platform) before the tests run.
function(rdtq_test name dir)
  cmake_parse_arguments(T "QT;RECURSE" "" "LIBS" ${ARGN})
  if(T_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/*_fake.cpp ${dir}/*_fake.h)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/*_fake.cpp ${dir}/*_fake.h)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(T_QT)
    target_link_libraries(${name} PRIVATE rdtq_test_qt_main ${T_LIBS} GTest::gtest GTest::gmock)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE RDTQ_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  rdtq_test_debug_lines(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC")
endfunction()
