# The click the build makes for the page-layout program's picture buttons.
if(TARGET folionne_click)
  add_dependencies(${PARLANCE_TEST_TARGET} folionne_click)
endif()
