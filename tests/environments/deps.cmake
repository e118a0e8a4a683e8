# Real grids, cells and trays come with the document tests' fixture: a
# stand-in text engine for the cells and cell actions that log their runs.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../document/WGridFixture.cpp
                                               ${PARLANCE_DIR}/../document/WGridFixture.h)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../document)
# The random mix of edits comes with the command tests' fixture, which
# reads documents through the editor tests'.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../commands/WRandomEditor.cpp
                                               ${PARLANCE_DIR}/../editor/WEditorFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../commands ${PARLANCE_DIR}/../editor)
# The in-process symboliser over the shipped English database, for pages
# whose words show symbols, comes from the store tests' fixture.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store/WStoreFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store)
