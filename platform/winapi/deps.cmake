# A crash report names the frames of the thread that failed: the DWARF
# reader of elfutils gives their functions and source lines.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PARLANCE_WINAPI REQUIRED IMPORTED_TARGET libdw)
target_link_libraries(${PARLANCE_LAYER_TARGET} PRIVATE PkgConfig::PARLANCE_WINAPI)
