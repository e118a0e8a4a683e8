# Account keys are kept as salted PBKDF2 hashes, made and checked with
# OpenSSL's libcrypto. Only the authentication provider's source includes it.
find_package(OpenSSL REQUIRED)
target_link_libraries(${PARLANCE_LAYER_TARGET} PRIVATE OpenSSL::Crypto)
