# The in-process symboliser over the shipped English database comes from the
# store tests' fixture.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store/WStoreFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store)
