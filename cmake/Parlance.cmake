# Shared build helpers.

# Qt headers almost every translation unit includes; precompiled once for the whole build.
set(PARLANCE_PCH_HEADERS
  <QObject> <QString> <QStringList> <QList> <QHash> <QMap> <QSet> <QVariant>
  <QByteArray> <QDataStream> <QDebug> <QFile> <QDir> <QMutex> <QReadWriteLock>
  <QThread> <QUuid> <QDateTime> <QDomDocument> <QDomElement> <QPointer>
  <QSharedPointer> <QImage> <QColor>)

# The Qt modules every layer may use. Core5Compat is here for Qt 4's SAX
# classes, which only the XML reader over libxml2 uses.
set(PARLANCE_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Xml Qt6::Network Qt6::Sql
  Qt6::Svg Qt6::SvgWidgets Qt6::PrintSupport Qt6::Concurrent Qt6::Core5Compat Qt6::Multimedia)

# One precompiled header for the whole build: every target reuses it instead
# of building and loading an image of its own.
if(PARLANCE_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/parlance_pch.cpp "// precompiled headers only\n")
  add_library(parlance_pch OBJECT ${CMAKE_BINARY_DIR}/parlance_pch.cpp)
  set_target_properties(parlance_pch PROPERTIES AUTOMOC OFF)
  target_link_libraries(parlance_pch PUBLIC ${PARLANCE_QT_LIBRARIES})
  target_precompile_headers(parlance_pch PRIVATE ${PARLANCE_PCH_HEADERS})
endif()

# The tests' precompiled header: the shared headers and Qt Test's, which
# every test source includes and which cost a test batch about as much to
# parse again as the rest of its headers. Made in tests/, as the test
# programs are: Qt Test's headers read the QT_TESTCASE_* macros, which
# name the folder of the target that uses them, and an image is valid only
# where they are defined alike.
function(parlance_add_test_pch)
  if(NOT PARLANCE_PCH)
    return()
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/parlance_test_pch.cpp "// precompiled headers only\n")
  add_library(parlance_test_pch OBJECT ${CMAKE_CURRENT_BINARY_DIR}/parlance_test_pch.cpp)
  set_target_properties(parlance_test_pch PROPERTIES AUTOMOC OFF)
  target_link_libraries(parlance_test_pch PUBLIC ${PARLANCE_QT_LIBRARIES} Qt6::Test)
  target_precompile_headers(parlance_test_pch PRIVATE ${PARLANCE_PCH_HEADERS} <QTest> <QSignalSpy>)
endfunction()

# Compiles TARGET with the shared precompiled header and, with
# PARLANCE_UNITY, in batches of sources per compiler run: most of the cost
# of a source file here is parsing the Qt and library headers it includes.
# A target that links Qt Test and is made in tests/ may take the tests'
# header instead (TEST; see parlance_add_test_pch).
function(parlance_compile_fast target)
  cmake_parse_arguments(F "TEST" "" "" ${ARGN})
  if(PARLANCE_PCH)
    # The image is valid only where the same Qt modules are defined (GCC
    # checks their QT_*_LIB macros) and their headers found.
    target_link_libraries(${target} PRIVATE ${PARLANCE_QT_LIBRARIES})
    if(F_TEST)
      target_link_libraries(${target} PRIVATE Qt6::Test)
      target_precompile_headers(${target} REUSE_FROM parlance_test_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM parlance_pch)
    endif()
  endif()
  # Every source includes the meta-object code of its own class
  # ("moc_NAME.cpp"), so it is compiled in the source's batch; what is left
  # for the target's own moc file is next to nothing and needs no image.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(PARLANCE_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${PARLANCE_UNITY_BATCH})
    # Once the folder has added all of the target's sources (a deps.cmake
    # adds some after this call); a deferred call reads its arguments when
    # it runs, so the name goes in as it is now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL parlance_balance_unity [[${target}]])")
    # A batch includes its sources like headers: GCC would then warn about
    # a source's own types in its anonymous namespace.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# TARGET's sources in batches of PARLANCE_UNITY_BATCH, save that a few
# left over join the others rather than make a batch of their own: each
# batch parses the headers and compiles the inline and template code its
# sources share once more, which cost a batch of two or three sources
# nearly as much as one of sixteen. Batches stay within a quarter above
# PARLANCE_UNITY_BATCH and are made about as large as each other.
function(parlance_balance_unity target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(c|cc|cpp|cxx)$")
  list(LENGTH sources count)
  math(EXPR largest "${PARLANCE_UNITY_BATCH} + ${PARLANCE_UNITY_BATCH} / 4")
  if(count EQUAL 0 OR largest LESS 1)
    return()
  endif()
  math(EXPR batches "(${count} + ${largest} - 1) / ${largest}")
  math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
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

# Layers of the core library (see parlancore/CMakeLists.txt). Declaring
# records a layer; parlance_add_layers() makes the targets once all are known.
#   parlance_layer(NAME [DIR folder] [DEPENDS lower layers...])
# COMPLETES names a layer below whose classes this one finishes (their
# members defined here): a build that wants that layer wants this one too.
function(parlance_layer name)
  cmake_parse_arguments(L "" "DIR" "DEPENDS;COMPLETES" ${ARGN})
  if(NOT L_DIR)
    set(L_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endif()
  get_property(declared GLOBAL PROPERTY PARLANCE_LAYERS)
  if(name IN_LIST declared)
    message(FATAL_ERROR "Layer ${name} is declared twice")
  endif()
  foreach(dep IN LISTS L_DEPENDS)
    if(dep STREQUAL "soap")
      continue()
    endif()
    if(NOT dep IN_LIST declared)
      message(FATAL_ERROR "Layer ${name} depends on '${dep}', which is not a layer below it. "
        "A layer may use only layers declared before it.")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PARLANCE_LAYERS ${name})
  set_property(GLOBAL PROPERTY PARLANCE_LAYER_DIR_${name} ${L_DIR})
  set_property(GLOBAL PROPERTY PARLANCE_LAYER_DEPENDS_${name} ${L_DEPENDS})
  foreach(completed IN LISTS L_COMPLETES)
    set_property(GLOBAL APPEND PROPERTY PARLANCE_LAYER_COMPLETED_BY_${completed} ${name})
  endforeach()
endfunction()

# Makes one object library per declared layer that has sources, lowest
# first, and sets PARLANCE_LAYER_TARGETS in the caller. With PARLANCE_ONLY,
# only the named layers and the layers they depend on are built. Every
# folder of parlancore/ and platform/ must be a declared layer.
function(parlance_add_layers)
  get_property(layers GLOBAL PROPERTY PARLANCE_LAYERS)
  set(dirs "")
  foreach(name IN LISTS layers)
    get_property(dir GLOBAL PROPERTY PARLANCE_LAYER_DIR_${name})
    list(APPEND dirs ${dir})
  endforeach()
  file(GLOB folders LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/parlancore/* ${PROJECT_SOURCE_DIR}/platform/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder} AND NOT folder IN_LIST dirs)
      message(FATAL_ERROR "${folder} is not a declared layer: add it to parlancore/CMakeLists.txt in its place")
    endif()
  endforeach()

  # The layers wanted: all, or the closure of PARLANCE_ONLY under DEPENDS
  # and COMPLETES.
  set(wanted "")
  if(PARLANCE_ONLY STREQUAL "")
    set(wanted ${layers})
  else()
    set(pending ${PARLANCE_ONLY})
    while(pending)
      list(POP_FRONT pending name)
      if(name IN_LIST wanted OR NOT name IN_LIST layers)
        continue()
      endif()
      list(APPEND wanted ${name})
      get_property(deps GLOBAL PROPERTY PARLANCE_LAYER_DEPENDS_${name})
      get_property(completers GLOBAL PROPERTY PARLANCE_LAYER_COMPLETED_BY_${name})
      list(APPEND pending ${deps} ${completers})
    endwhile()
  endif()
  set_property(GLOBAL PROPERTY PARLANCE_WANTED_LAYERS ${wanted})

  set(targets "")
  foreach(name IN LISTS layers)
    if(NOT name IN_LIST wanted)
      continue()
    endif()
    get_property(dir GLOBAL PROPERTY PARLANCE_LAYER_DIR_${name})
    get_property(deps GLOBAL PROPERTY PARLANCE_LAYER_DEPENDS_${name})
    set(target parlance_${name})
    # The SOAP bindings are a wire format: a layer converts to and from them
    # in its own sources and passes no generated header on.
    set(dep_targets "")
    set(private_deps "")
    foreach(dep IN LISTS deps)
      if(dep STREQUAL "soap")
        list(APPEND private_deps parlance_soap)
      elseif(TARGET parlance_${dep})
        list(APPEND dep_targets parlance_${dep})
      endif()
    endforeach()
    set(srcs "")
    if(IS_DIRECTORY ${dir})
      file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    endif()
    if(NOT srcs)
      # Nothing to compile yet: the layer still passes its dependencies on.
      add_library(${target} INTERFACE)
      target_link_libraries(${target} INTERFACE ${dep_targets})
      continue()
    endif()
    add_library(${target} OBJECT ${srcs})
    target_include_directories(${target} PUBLIC ${dir})
    if(IS_DIRECTORY ${dir}/private)
      # Headers for this folder's own sources only.
      target_include_directories(${target} PRIVATE ${dir}/private)
    endif()
    target_link_libraries(${target} PUBLIC ${PARLANCE_QT_LIBRARIES} ${dep_targets})
    target_link_libraries(${target} PRIVATE ${private_deps})
    target_compile_definitions(${target} PRIVATE PARLANCORE_LIBRARY)
    parlance_compile_fast(${target})
    if(EXISTS ${dir}/deps.cmake)
      set(PARLANCE_LAYER_TARGET ${target})
      set(PARLANCE_DIR ${dir})
      include(${dir}/deps.cmake)
    endif()
    parlance_autogen_follows_sources(${target})
    list(APPEND targets ${target})
  endforeach()
  set(PARLANCE_LAYER_TARGETS ${targets} PARENT_SCOPE)
endfunction()

# True when folder NAME is part of this build (see PARLANCE_ONLY).
function(parlance_folder_wanted name out)
  get_property(wanted GLOBAL PROPERTY PARLANCE_WANTED_LAYERS)
  # A folder named in PARLANCE_ONLY that is no layer (a program's, such as
  # folionne) is wanted too.
  if(PARLANCE_ONLY STREQUAL "" OR name IN_LIST wanted OR name IN_LIST PARLANCE_ONLY)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Symbolisation makes and frees many small objects; tcmalloc serves them
# about a quarter faster than the C library's allocator. Programs only: the
# library and the tests keep the system allocator (and valgrind's view of it).
# A sanitizer brings its own allocator, which tcmalloc would replace.
if(PARLANCE_SANITIZE STREQUAL "" AND NOT PARLANCE_FUZZ)
  find_library(PARLANCE_TCMALLOC NAMES tcmalloc_minimal)
endif()

# A small program of the suite: sources of DIR (one level), linked to parlancore.
function(parlance_add_program target dir)
  if(NOT PARLANCE_ONLY STREQUAL "")
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE parlancore)
  parlance_autogen_follows_sources(${target})
  if(PARLANCE_TCMALLOC)
    target_link_libraries(${target} PRIVATE ${PARLANCE_TCMALLOC})
  endif()
  parlance_compile_fast(${target})
endfunction()

# ThreadSanitizer builds only. The core library carries the stand-in that
# shows the checker Qt's locks, waits and thread ends
# (parlancore/runtime/WThreadHandoverQt.cpp); a program or test that uses Qt
# without loading the core library (the page-layout program and its helpers,
# the small tools) would otherwise have its own waits read as a mutex held
# through the wait. Each such executable gets the stand-in compiled into it.
# Call once, after every target is made. Other builds are left as they are.
function(parlance_handover_without_core)
  if(NOT PARLANCE_SANITIZE STREQUAL "thread")
    return()
  endif()
  add_library(parlance_handover OBJECT ${PROJECT_SOURCE_DIR}/parlancore/runtime/WThreadHandoverQt.cpp)
  set_target_properties(parlance_handover PROPERTIES AUTOMOC OFF)
  target_include_directories(parlance_handover PRIVATE ${PROJECT_SOURCE_DIR}/parlancore/runtime)
  target_link_libraries(parlance_handover PUBLIC Qt6::Core)

  set(executables "")
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        list(APPEND executables ${target})
      endif()
    endforeach()
  endwhile()

  foreach(executable IN LISTS executables)
    # Everything the executable links, through static and object libraries
    # and the interfaces of what they link.
    set(linked "")
    set(pending ${executable})
    while(pending)
      list(POP_FRONT pending item)
      if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
        set(item ${CMAKE_MATCH_1})
      endif()
      if(item IN_LIST linked OR item MATCHES "^\\$<" OR NOT TARGET ${item})
        continue()
      endif()
      list(APPEND linked ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
        continue()
      endif()
      get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND pending ${interface})
      endif()
      get_target_property(imported ${item} IMPORTED)
      get_target_property(type ${item} TYPE)
      if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(own ${item} LINK_LIBRARIES)
        if(own)
          list(APPEND pending ${own})
        endif()
      endif()
    endwhile()
    if("Qt6::Core" IN_LIST linked AND NOT "parlancore" IN_LIST linked)
      target_link_libraries(${executable} PRIVATE parlance_handover)
    endif()
  endforeach()
endfunction()
