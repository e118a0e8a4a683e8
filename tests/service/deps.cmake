# The service as outside clients meet it: Debian's python3-zeep against the
# real host program, with a private MariaDB server the test starts itself.
# Needs the programs, so only in a whole build. Like every test's, their
# limits and their waits on our programs grow with the suite's time scale
# (tests/service/timescale.py).
parlance_test_limit(600 service_limit)
set(service_env "PARLANCE_BIN=${CMAKE_BINARY_DIR}/bin;PARLANCE_TEST_TIME_SCALE=${PARLANCE_TEST_TIME_SCALE}")
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.zeep_client COMMAND /usr/bin/python3 ${PARLANCE_DIR}/zeep_client.py)
  set_tests_properties(service.zeep_client PROPERTIES
    ENVIRONMENT "${service_env};PARLANCE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${service_limit})
endif()
# The host symbolising from the symbol tables of the shipped schema.
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.symbol_tables_client COMMAND /usr/bin/python3 ${PARLANCE_DIR}/symbol_tables_client.py)
  set_tests_properties(service.symbol_tables_client PROPERTIES
    ENVIRONMENT "${service_env};PARLANCE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${service_limit})
endif()
# The account database stopped and started again under load.
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.outage_under_load COMMAND /usr/bin/python3 ${PARLANCE_DIR}/outage_under_load.py)
  set_tests_properties(service.outage_under_load PROPERTIES
    ENVIRONMENT "${service_env};PARLANCE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${service_limit})
endif()
# Many requests on kept-alive connections: none lost, no memory kept.
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.keepalive_memory COMMAND /usr/bin/python3 ${PARLANCE_DIR}/keepalive_memory.py)
  set_tests_properties(service.keepalive_memory PROPERTIES
    ENVIRONMENT "${service_env}" TIMEOUT ${service_limit})
endif()
# A test that dies leaves no private MariaDB server running.
add_test(NAME service.orphan_server COMMAND /usr/bin/python3 ${PARLANCE_DIR}/orphan_server.py)
set_tests_properties(service.orphan_server PROPERTIES TIMEOUT 300)
# Hostile and careless callers against a real host: slow connections, huge
# elements, cut and malformed envelopes, oversized requests, the log.
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.hostile_callers COMMAND /usr/bin/python3 ${PARLANCE_DIR}/hostile_callers.py)
  set_tests_properties(service.hostile_callers PROPERTIES
    ENVIRONMENT "${service_env}" TIMEOUT ${service_limit})
endif()
# How a caller forwarded by a listed proxy is judged.
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.trusted_proxy COMMAND /usr/bin/python3 ${PARLANCE_DIR}/trusted_proxy.py)
  set_tests_properties(service.trusted_proxy PROPERTIES
    ENVIRONMENT "${service_env}" TIMEOUT ${service_limit})
endif()
# A flood of wrong keys for a known account.
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.wrong_keys COMMAND /usr/bin/python3 ${PARLANCE_DIR}/wrong_keys.py)
  set_tests_properties(service.wrong_keys PROPERTIES
    ENVIRONMENT "${service_env};PARLANCE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${service_limit})
endif()
# One host of three killed under load behind HAProxy, as shipped.
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.host_failover COMMAND /usr/bin/python3 ${PARLANCE_DIR}/host_failover.py)
  set_tests_properties(service.host_failover PROPERTIES
    ENVIRONMENT "${service_env};PARLANCE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${service_limit})
endif()
# servicescale's own check: each kind of run once, every answer checked, and
# nothing it started (the peer's workers included) left running.
if(PARLANCE_ONLY STREQUAL "")
  add_test(NAME service.servicescale_check
           COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/devtools/servicescale/run --check)
  set_tests_properties(service.servicescale_check PROPERTIES
    ENVIRONMENT "${service_env}" TIMEOUT ${service_limit})
endif()
# The host's own answers are compared with the runtime's on the CML tests'
# documents.
target_sources(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/cml/WCmlTestFixture.cpp)
target_include_directories(${PARLANCE_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/cml)
