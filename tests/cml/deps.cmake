# The SOAP round-trip tests call the generated serialisers and gSOAP itself.
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE
  $<TARGET_PROPERTY:parlance_soap,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(${PARLANCE_TEST_TARGET} PRIVATE ${PARLANCE_GSOAP_LIB})
