# The word processor's classes live in the program's own library; its
# windows need the library's GUI application object, made by the GUI
# application tests' main(). The program itself is run by the end-to-end
# test.
if(TARGET quillpage_core)
  target_link_libraries(${PARLANCE_TEST_TARGET} PRIVATE quillpage_core)
  target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/guiapp/WGuiAppTestMain.cpp)
  add_dependencies(${PARLANCE_TEST_TARGET} quillpage quillpage_data)
  target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE QUILLPAGE_PROGRAM="$<TARGET_FILE:quillpage>")
endif()
# The launcher's pictures are in the program's icons folder, copied there
# with the program's other data.
# The program test types words and expects their symbols: the generated
# symbol databases must be there even when only these tests are built.
foreach(dep parlance_symbol_databases parlance_directory_manifest)
  if(TARGET ${dep})
    add_dependencies(${PARLANCE_TEST_TARGET} ${dep})
  endif()
endforeach()
# The in-process symboliser over the shipped English database, for actions
# that need words with their concepts, comes from the store tests' fixture.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store/WStoreFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../store)
