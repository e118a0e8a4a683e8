# The speech layer speaks through eSpeak NG and checks spelling through
# Hunspell, and libvoikko for Finnish.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PARLANCE_SPEECH REQUIRED IMPORTED_TARGET espeak-ng hunspell libvoikko)
target_link_libraries(${PARLANCE_LAYER_TARGET} PRIVATE PkgConfig::PARLANCE_SPEECH)
