# The bridge program itself, started by the tests.
add_dependencies(${PARLANCE_TEST_TARGET} linkwell)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE PARLANCE_LINKWELL="$<TARGET_FILE:linkwell>")
