# A second process for the disk-based wordlist store's tests: it writes a
# wordlist again and again (to be killed in the middle of a write), or
# inserts entries alongside another process.
add_executable(parlance-wordlistwriter ${PARLANCE_DIR}/writer/main.cpp)
target_link_libraries(parlance-wordlistwriter PRIVATE parlancore)
parlance_compile_fast(parlance-wordlistwriter)
add_dependencies(${PARLANCE_TEST_TARGET} parlance-wordlistwriter)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE
  PARLANCE_WORDLISTWRITER="$<TARGET_FILE:parlance-wordlistwriter>")
