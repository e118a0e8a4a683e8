# Pictures that need no files, and image comparison, come with the document
# tests' fixture.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../document/WDocumentFixture.cpp
                                               ${PARLANCE_DIR}/../document/WDocumentFixture.h)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../document)
