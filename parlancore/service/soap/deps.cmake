# SOAP bindings of the web service: soapcpp2 turns the interface declaration
# parlance.h into serialisers at build time. The generated files live in the
# build tree only, in the object library parlance_soap; the layers that
# convert to or from the SOAP types name "soap" among their dependencies.
include_guard(GLOBAL)

set(PARLANCE_SOAP_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PARLANCE_SOAP_OUT ${CMAKE_BINARY_DIR}/generated/soap)

find_program(PARLANCE_SOAPCPP2 soapcpp2 REQUIRED)
find_path(PARLANCE_GSOAP_INCLUDE stdsoap2.h REQUIRED)
find_library(PARLANCE_GSOAP_LIB gsoap++ REQUIRED)
find_path(PARLANCE_GSOAP_IMPORT stlvector.h PATHS /usr/share/gsoap/import REQUIRED)

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The service description is generated with the bindings and shipped beside
# the programs (bin/wsdl/), tidied so that other SOAP toolkits read it.
set(PARLANCE_WSDL_DIR ${CMAKE_BINARY_DIR}/bin/wsdl)
add_custom_command(
  OUTPUT ${PARLANCE_SOAP_OUT}/soapC.cpp ${PARLANCE_SOAP_OUT}/soapH.h ${PARLANCE_SOAP_OUT}/soapStub.h
         ${PARLANCE_SOAP_OUT}/soapClient.cpp ${PARLANCE_SOAP_OUT}/soapServer.cpp
         ${PARLANCE_WSDL_DIR}/orvanto.wsdl
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PARLANCE_SOAP_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PARLANCE_WSDL_DIR}
  # -L: no soapClientLib/soapServerLib, -x: no sample messages
  COMMAND ${PARLANCE_SOAPCPP2} -L -x -d ${PARLANCE_SOAP_OUT} -I${PARLANCE_GSOAP_IMPORT}
          ${PARLANCE_SOAP_DIR}/parlance.h
  COMMAND ${Python3_EXECUTABLE} ${PARLANCE_SOAP_DIR}/tidywsdl.py
          ${PARLANCE_SOAP_OUT}/orvanto.wsdl ${PARLANCE_WSDL_DIR}/orvanto.wsdl
  COMMAND ${CMAKE_COMMAND} -E copy ${PARLANCE_SOAP_OUT}/orvanto.xsd ${PARLANCE_SOAP_OUT}/cml.xsd
          ${PARLANCE_SOAP_OUT}/wl.xsd ${PARLANCE_WSDL_DIR}
  DEPENDS ${PARLANCE_SOAP_DIR}/parlance.h ${PARLANCE_SOAP_DIR}/tidywsdl.py
  COMMENT "Generating SOAP bindings and the service description from parlance.h"
  VERBATIM)

add_library(parlance_soap OBJECT
  ${PARLANCE_SOAP_OUT}/soapC.cpp
  ${PARLANCE_SOAP_OUT}/soapH.h
  ${PARLANCE_SOAP_OUT}/soapStub.h
  ${PARLANCE_SOAP_OUT}/soapClient.cpp
  ${PARLANCE_SOAP_OUT}/soapServer.cpp
  ${PARLANCE_SOAP_DIR}/parlanceNamespaces.cpp)
# Generated code is noisy; its warnings are not ours to fix.
set_source_files_properties(${PARLANCE_SOAP_OUT}/soapC.cpp
  ${PARLANCE_SOAP_OUT}/soapClient.cpp ${PARLANCE_SOAP_OUT}/soapServer.cpp
  ${PARLANCE_SOAP_OUT}/soapH.h ${PARLANCE_SOAP_OUT}/soapStub.h PROPERTIES
  GENERATED TRUE
  COMPILE_OPTIONS "-w")
set_target_properties(parlance_soap PROPERTIES AUTOMOC OFF)
target_include_directories(parlance_soap PUBLIC ${PARLANCE_SOAP_OUT} ${PARLANCE_SOAP_DIR}
  ${PARLANCE_GSOAP_INCLUDE})
target_link_libraries(parlance_soap PUBLIC ${PARLANCE_GSOAP_LIB})
