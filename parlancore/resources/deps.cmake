# The zipper writes and unpacks zip archives through libzip. Only the
# zipper's source includes its header; the public headers stay free of it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PARLANCE_LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(${PARLANCE_LAYER_TARGET} PRIVATE PkgConfig::PARLANCE_LIBZIP)
