# The CML classes convert to and from the SOAP types of the web service.
include(${PARLANCE_DIR}/../service/soap/deps.cmake)
