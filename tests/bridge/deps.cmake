# The other process of the channel tests: a bridge serving the echo
# symboliser and store, a client program, or a registered program that
# receives messages.
add_executable(parlance-bridgepeer ${PARLANCE_DIR}/peer/main.cpp ${PARLANCE_DIR}/WEchoBackend.cpp
                                   ${PARLANCE_DIR}/WEchoBackend.h)
target_include_directories(parlance-bridgepeer PRIVATE ${PARLANCE_DIR})
target_link_libraries(parlance-bridgepeer PRIVATE parlancore)
parlance_compile_fast(parlance-bridgepeer)
add_dependencies(${PARLANCE_TEST_TARGET} parlance-bridgepeer)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE
  PARLANCE_BRIDGEPEER="$<TARGET_FILE:parlance-bridgepeer>")
