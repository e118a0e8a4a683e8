# A program that loads the linker library as an outside program would, and
# reports what its operations answer.
add_executable(parlance-linkerhost ${PARLANCE_DIR}/host/main.cpp)
target_include_directories(parlance-linkerhost PRIVATE ${PROJECT_SOURCE_DIR}/linkwelllinker)
target_link_libraries(parlance-linkerhost PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(${PARLANCE_TEST_TARGET} parlance-linkerhost linkwelllinker linkwell)
target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE
  PARLANCE_LINKERHOST="$<TARGET_FILE:parlance-linkerhost>"
  PARLANCE_LINKER="$<TARGET_FILE:linkwelllinker>"
  PARLANCE_LINKWELL="$<TARGET_FILE:linkwell>")
