# The linguistic kit runs over open analysers: lttoolbox and Apertium's
# tagger for morphology and disambiguation, libexttextcat for language
# identification and libvoikko for Finnish.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PARLANCE_KIT REQUIRED IMPORTED_TARGET lttoolbox apertium libexttextcat libvoikko icu-uc icu-io libxml-2.0)
target_link_libraries(parlancore PRIVATE PkgConfig::PARLANCE_KIT)
# The kit's own data (tag tables, noun-phrase patterns, idioms); the NLPData
# directory of an installation holds a copy, and tests read it from here.
target_compile_definitions(parlancore PRIVATE
  PARLANCE_KIT_DATA_DIR="${PARLANCE_DIR}/data")
