# The in-process symboliser over the shipped English database comes from the
# store tests' fixture; the stand-in managers and document readers for
# typing into a real document from the editor tests'.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store/WStoreFixture.cpp
                                               ${PARLANCE_DIR}/../editor/WEditorFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store ${PARLANCE_DIR}/../editor)
# The picture tests read the shipped pictures of both symbol sets.
if(TARGET parlance_symbol_pictures)
  add_dependencies(${PARLANCE_TEST_TARGET} parlance_symbol_pictures)
endif()
