# The rule tests build on the symboliser tests' fixtures: a symboliser over
# an in-memory concept table and builders of tokenization trees.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/symboliser/WFixtureSymboliser.cpp
  ${PROJECT_SOURCE_DIR}/tests/symboliser/WFixtureSymboliser.h)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/symboliser)
# The fixture that symbolises real text through the shipped databases.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/symboldata/WShippedSymbolisation.cpp
  ${PROJECT_SOURCE_DIR}/tests/symboldata/WShippedSymbolisation.h
  ${PROJECT_SOURCE_DIR}/tests/symboldata/WFixedCodesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/symboldata/WFixedCodesTest.h)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/symboldata)
