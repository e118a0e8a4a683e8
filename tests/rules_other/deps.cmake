# The real-text tests symbolise through the shipped databases beside the
# programs, with the fixture the rule tests of every language family share.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/symboldata/WShippedSymbolisation.cpp
  ${PROJECT_SOURCE_DIR}/tests/symboldata/WShippedSymbolisation.h
  ${PROJECT_SOURCE_DIR}/tests/symboldata/WFixedCodesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/symboldata/WFixedCodesTest.h)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/symboldata)
foreach(dep parlance_symbol_databases parlance_directory_manifest)
  if(TARGET ${dep})
    add_dependencies(${PARLANCE_TEST_TARGET} ${dep})
  endif()
endforeach()
