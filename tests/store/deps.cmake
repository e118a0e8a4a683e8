# Hand-made hostile archives come from the zipper tests' fixture.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../resources/WZipFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_DIR}/../resources)

# The program a test kills while it saves.
add_executable(parlance_store_saveloop ${PARLANCE_DIR}/saveloop/main.cpp ${PARLANCE_DIR}/WArchiveFixture.cpp)
target_include_directories(parlance_store_saveloop PRIVATE ${PARLANCE_DIR})
target_link_libraries(parlance_store_saveloop PRIVATE parlancore)
parlance_compile_fast(parlance_store_saveloop)
add_dependencies(${PARLANCE_TEST_TARGET} parlance_store_saveloop)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE
  PARLANCE_SAVE_LOOP="$<TARGET_FILE:parlance_store_saveloop>")
