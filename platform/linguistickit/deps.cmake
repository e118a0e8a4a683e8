# The linguistic kit runs over open analysers: lttoolbox and Apertium's
# tagger for morphology and disambiguation, libexttextcat for language
# identification, libvoikko for Finnish and Hunspell's Hungarian morphology.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PARLANCE_KIT REQUIRED IMPORTED_TARGET lttoolbox apertium libexttextcat libvoikko hunspell icu-uc icu-io libxml-2.0)
target_link_libraries(${PARLANCE_LAYER_TARGET} PRIVATE PkgConfig::PARLANCE_KIT)
