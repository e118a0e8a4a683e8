# The in-process symboliser over the shipped English database comes from the
# store tests' fixture; the stand-in managers and document readers from the
# editor tests'; the stand-in text engine of frames and cells from the
# document tests'.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store/WStoreFixture.cpp
                                               ${PARLANCE_DIR}/../editor/WEditorFixture.cpp
                                               ${PARLANCE_DIR}/../document/WGridFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store ${PARLANCE_DIR}/../editor
                                                           ${PARLANCE_DIR}/../document)
