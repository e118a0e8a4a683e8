# The older editor's list operations and its wordlist rules, over the
# page-layout program's entries and files.
if(TARGET vaultryv2_core)
  target_link_libraries(${PARLANCE_TEST_TARGET} PRIVATE vaultryv2_core)
endif()
