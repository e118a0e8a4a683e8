# The GUI managers need the library's GUI application object, which can exist
# only once per process: this folder runs under the same main() as the GUI
# application tests.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/guiapp/WGuiAppTestMain.cpp)
# The store tests' fixture waits for a document's symbolisation to settle.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store/WStoreFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store)
# The crash report is sent to a tiny HTTP server on the loopback address.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../runtime/WLoopbackHttpServer.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../runtime)
