# The panels' own button pictures, built into the library.
set_property(TARGET ${PARLANCE_LAYER_TARGET} PROPERTY AUTORCC ON)
target_sources(${PARLANCE_LAYER_TARGET} PRIVATE ${PARLANCE_DIR}/icons/panelicons.qrc)
