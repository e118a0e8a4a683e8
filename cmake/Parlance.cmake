# Shared build helpers.

# Qt headers almost every translation unit includes; precompiled once per target.
set(PARLANCE_PCH_HEADERS
  <QObject> <QString> <QStringList> <QList> <QHash> <QMap> <QSet> <QVariant>
  <QByteArray> <QDataStream> <QDebug> <QFile> <QDir> <QMutex> <QReadWriteLock>
  <QThread> <QUuid> <QDateTime> <QDomDocument> <QDomElement> <QPointer>
  <QSharedPointer> <QImage> <QColor>)

# Precompiled headers for TARGET: the common set plus any extra headers given.
function(parlance_precompile target)
  if(PARLANCE_PCH)
    target_precompile_headers(${target} PRIVATE ${PARLANCE_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Qt's automatic moc of CMake 3.25 reruns for Ninja only when a source it
# already scanned changes, so a source added to TARGET later (the folders are
# globbed) would never get its .moc file in an existing build folder. When
# the list of TARGET's sources differs from the last configure, the moc
# step's stamp is removed, so the next build scans the sources again.
function(parlance_autogen_follows_sources target)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${sources}")
    file(WRITE ${list_file} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# True when folder NAME is part of this build (see PARLANCE_ONLY).
function(parlance_folder_wanted name out)
  if(PARLANCE_ONLY STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
  else()
    list(FIND PARLANCE_ONLY ${name} idx)
    if(idx EQUAL -1)
      set(${out} FALSE PARENT_SCOPE)
    else()
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Symbolisation makes and frees many small objects; tcmalloc serves them
# about a quarter faster than the C library's allocator. Programs only: the
# library and the tests keep the system allocator (and valgrind's view of it).
find_library(PARLANCE_TCMALLOC NAMES tcmalloc_minimal)

# A small program of the suite: sources of DIR (one level), linked to parlancore.
function(parlance_add_program target dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE parlancore)
  parlance_autogen_follows_sources(${target})
  if(PARLANCE_TCMALLOC)
    target_link_libraries(${target} PRIVATE ${PARLANCE_TCMALLOC})
  endif()
  parlance_precompile(${target})
endfunction()
