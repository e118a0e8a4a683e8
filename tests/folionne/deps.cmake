# The page-layout program's libraries, and the metafile fixture of the
# resources tests, which builds the hand-made EMF and WMF pictures.
target_link_libraries(${PARLANCE_TEST_TARGET} PRIVATE folionne_model)
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/resources/WMetafileFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/resources)
# The callout bubbles the page view draws are made by a generator.
if(TARGET folionne_bubbles)
  add_dependencies(${PARLANCE_TEST_TARGET} folionne_bubbles)
endif()
# The shipped picture list and picture labels, and the pictures they name.
if(TARGET folionne_wordlist)
  add_dependencies(${PARLANCE_TEST_TARGET} folionne_wordlist parlance_symbol_pictures)
endif()
