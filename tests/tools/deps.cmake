# The support programs keep their windows and logic in libraries of their
# own, which these tests drive.
foreach(lib atstrip_core tempsweep_core pdfscout_core voiceprep)
  if(TARGET ${lib})
    target_link_libraries(${PARLANCE_TEST_TARGET} PRIVATE ${lib})
  endif()
endforeach()
