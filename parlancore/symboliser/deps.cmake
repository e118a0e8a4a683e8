# The HTML pipeline reads pages with libxml2's SAX2 parser and cleans them
# with HTML Tidy. Both stay private to this layer's sources.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PARLANCE_HTML REQUIRED IMPORTED_TARGET libxml-2.0 tidy)
target_link_libraries(${PARLANCE_LAYER_TARGET} PRIVATE PkgConfig::PARLANCE_HTML)
