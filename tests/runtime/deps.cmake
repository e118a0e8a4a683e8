# A program that uses Qt's locks and waits without the core library, run by
# tst_ThreadHandover.
add_executable(parlance-handoverpeer ${PARLANCE_DIR}/peer/main.cpp)
target_link_libraries(parlance-handoverpeer PRIVATE Qt6::Core)
add_dependencies(${PARLANCE_TEST_TARGET} parlance-handoverpeer)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE
  PARLANCE_HANDOVERPEER="$<TARGET_FILE:parlance-handoverpeer>")
