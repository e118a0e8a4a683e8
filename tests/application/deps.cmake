# The application object can exist only once per process, and the test
# runner already has its own application: these tests start a small host
# program that creates the application object and reports what it sees.
add_executable(parlance-apphost ${PARLANCE_DIR}/host/main.cpp)
target_link_libraries(parlance-apphost PRIVATE parlancore)
parlance_compile_fast(parlance-apphost)
add_dependencies(${PARLANCE_TEST_TARGET} parlance-apphost)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE
  PARLANCE_APPHOST="$<TARGET_FILE:parlance-apphost>")
# The bridge program, for the tests of programs that reach it.
add_dependencies(${PARLANCE_TEST_TARGET} linkwell)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE PARLANCE_LINKWELL="$<TARGET_FILE:linkwell>")
