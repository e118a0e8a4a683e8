# The kit's own data (tag tables, noun-phrase patterns, idioms); the NLPData
# directory of an installation holds a copy, and tests read it from here.
target_compile_definitions(${PARLANCE_LAYER_TARGET} PRIVATE
  PARLANCE_KIT_DATA_DIR="${PROJECT_SOURCE_DIR}/platform/linguistickit/data")
