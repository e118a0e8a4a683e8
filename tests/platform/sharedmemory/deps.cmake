# A second process for the shared-memory tests: it creates, attaches or
# locks a segment as it is told, reports "ready" and waits to be told to go
# (or to be killed).
add_executable(parlance-shmpeer ${PARLANCE_DIR}/peer/main.cpp)
target_link_libraries(parlance-shmpeer PRIVATE parlancore)
parlance_compile_fast(parlance-shmpeer)
add_dependencies(${PARLANCE_TEST_TARGET} parlance-shmpeer)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE
  PARLANCE_SHMPEER="$<TARGET_FILE:parlance-shmpeer>")
