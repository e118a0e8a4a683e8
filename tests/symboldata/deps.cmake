# The tests symbolise through the generated databases beside the programs.
foreach(dep parlance_symbol_databases parlance_directory_manifest)
  if(TARGET ${dep})
    add_dependencies(${PARLANCE_TEST_TARGET} ${dep})
  endif()
endforeach()
if(TARGET parlance_symbol_databases)
  target_compile_definitions(${PARLANCE_TEST_TARGET} PRIVATE PARLANCE_HAVE_SYMBOL_DATABASES=1)
endif()
