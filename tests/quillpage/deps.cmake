# The word processor's classes live in the program's own library.
if(TARGET quillpage_core)
  target_link_libraries(${PARLANCE_TEST_TARGET} PRIVATE quillpage_core)
endif()
