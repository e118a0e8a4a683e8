# "cmake --install build [--prefix P]": the whole suite, relocatable.
#
#   P/lib/parlance/          the program folder: every program with the core
#                            library, and the data the directory manifest
#                            (directories.xml) names relative to it: symbol
#                            databases, pictures, qualifier pictures, string
#                            tables, interface files, the linguistic kit's
#                            data, the page-layout program's shared documents
#   P/bin/                   a link to each program a person starts
#   P/share/applications/    a desktop entry for each program of the menus
#   P/share/icons/hicolor/   their icons
#   P/share/mime/packages/   the suite's file types
#   P/share/man/man1/        the command-line programs' manual pages
#   P/share/doc/parlance/    the README, the folders' description and every
#                            shipped data set's licence
#
# The programs find their data beside themselves (the executable's folder,
# the manifest's paths relative to it), so the prefix may be moved after
# installing. Nothing there is written at run time.
include(GNUInstallDirs)
if(NOT PARLANCE_ONLY STREQUAL "")
  return()
endif()

set(parlance_home ${CMAKE_INSTALL_LIBDIR}/parlance)
set(parlance_doc ${CMAKE_INSTALL_DATADIR}/doc/parlance)
set(parlance_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# The programs a person starts (each gets a link in bin/), and the
# libraries other programs load.
set(parlance_programs quillpage listkeeper linkwell folionne vaultryv2 atstrip tempsweep pdfscout orvantohost)
set(parlance_libraries parlancore linkwelllinker voiceprep)
foreach(target IN LISTS parlance_programs parlance_libraries)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "The install rules name ${target}, which this build does not make")
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
endforeach()
install(TARGETS ${parlance_programs}
  RUNTIME DESTINATION ${parlance_home})
install(TARGETS ${parlance_libraries}
  LIBRARY DESTINATION ${parlance_home})

# The data the build lays beside the programs. Made by other targets
# (generators, copies), so taken from the build's program folder; a test
# runs after "cmake --build", which makes them all.
install(FILES ${parlance_bin}/directories.xml DESTINATION ${parlance_home})
install(DIRECTORY
    ${parlance_bin}/sdb ${parlance_bin}/pictures ${parlance_bin}/resources ${parlance_bin}/str
    ${parlance_bin}/img ${parlance_bin}/interface ${parlance_bin}/locale ${parlance_bin}/ui
    ${parlance_bin}/wsdl "${parlance_bin}/speech bubbles" ${parlance_bin}/wavs ${parlance_bin}/folionne-shared
  DESTINATION ${parlance_home}
  # What a program of the build made there at run time is no data.
  PATTERN "userdicSp.tlx" EXCLUDE
  PATTERN "Imágenes compartidas" EXCLUDE
  PATTERN "Documentos de Folionne" EXCLUDE)
install(FILES ${parlance_bin}/splash.jpg ${parlance_bin}/empty.tyk ${parlance_bin}/resourcesEs.txt
  DESTINATION ${parlance_home})
# The linguistic kit's data, which the build reads from the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/linguistickit/data/ DESTINATION ${parlance_home}/NLPData)

install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  foreach(program ${parlance_programs})
    file(CREATE_LINK ../${parlance_home}/\${program} \"\${bin}/\${program}\" SYMBOLIC)
  endforeach()")

# Desktop entries, icons and file types. The word processor's entry is made
# from the same template as the one beside the program in the build.
set(QUILLPAGE_EXEC quillpage)
set(QUILLPAGE_ICON quillpage)
configure_file(${PROJECT_SOURCE_DIR}/quillpage/quillpage.desktop.in
  ${CMAKE_BINARY_DIR}/install/quillpage.desktop @ONLY)
set(parlance_desktop ${PROJECT_SOURCE_DIR}/data/desktop)
install(FILES ${CMAKE_BINARY_DIR}/install/quillpage.desktop
  ${parlance_desktop}/listkeeper.desktop ${parlance_desktop}/folionne.desktop
  ${parlance_desktop}/vaultryv2.desktop ${parlance_desktop}/atstrip.desktop
  ${parlance_desktop}/tempsweep.desktop ${parlance_desktop}/pdfscout.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/quillpage/data/img/quillpage.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${parlance_desktop}/icons/listkeeper.svg ${parlance_desktop}/icons/folionne.svg
  ${parlance_desktop}/icons/vaultryv2.svg ${parlance_desktop}/icons/atstrip.svg
  ${parlance_desktop}/icons/tempsweep.svg ${parlance_desktop}/icons/pdfscout.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/quillpage/quillpage-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quillpage.xml)
install(FILES ${parlance_desktop}/parlance-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME parlance.xml)

install(FILES ${PROJECT_SOURCE_DIR}/docs/man/linkwell.1 ${PROJECT_SOURCE_DIR}/docs/man/orvantohost.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The README, the folders and every shipped data set's licence (the picture
# sets' licences lie beside their pictures too).
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/folders.md DESTINATION ${parlance_doc})
set(parlance_symbols ${PROJECT_SOURCE_DIR}/data/symbols)
foreach(set_name mulberry twemoji openmoji parlance)
  install(FILES ${parlance_symbols}/${set_name}/LICENSE.txt
    DESTINATION ${parlance_doc}/licences RENAME pictures-${set_name}.txt)
endforeach()
install(FILES ${parlance_symbols}/names/LICENSE.txt
  DESTINATION ${parlance_doc}/licences RENAME symbol-names.txt)
install(FILES ${parlance_symbols}/links/LICENSE.txt
  DESTINATION ${parlance_doc}/licences RENAME symbol-links-wordnet.txt)
file(GLOB parlance_kit_licences ${PROJECT_SOURCE_DIR}/platform/linguistickit/data/*.LICENSE.txt)
install(FILES ${parlance_kit_licences} DESTINATION ${parlance_doc}/licences)
install(FILES ${PROJECT_SOURCE_DIR}/quillpage/data/img/ADWAITA-ICONS.txt
  DESTINATION ${parlance_doc}/licences RENAME icons-adwaita.txt)
