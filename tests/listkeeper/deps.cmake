# The wordlist program's classes live in the program's own library. Its
# windows and controller need the library's application object, made by this
# folder's own main() (WListKeeperTestMain.cpp), with the wordlist store over
# the folders of a fresh temporary home.
if(TARGET listkeeper_core)
  target_link_libraries(${PARLANCE_TEST_TARGET} PRIVATE listkeeper_core)
  add_dependencies(${PARLANCE_TEST_TARGET} listkeeper)
endif()
# The page-layout program reads and writes the same .mox lines: its entry
# class checks that both programs write one line alike.
if(TARGET folionne_model)
  target_link_libraries(${PARLANCE_TEST_TARGET} PRIVATE folionne_model)
endif()
