// The namespace table of the web service, shared by client and server. Kept
// by hand because it must list every namespace of the service in this order,
// including those whose types are declared elsewhere; the URIs must match the
// schema directives in parlance.h.
#include "soapH.h"

SOAP_NMAC struct Namespace namespaces[] = {
    { "SOAP-ENV", "http://schemas.xmlsoap.org/soap/envelope/", "http://www.w3.org/*/soap-envelope", nullptr },
    { "SOAP-ENC", "http://schemas.xmlsoap.org/soap/encoding/", "http://www.w3.org/*/soap-encoding", nullptr },
    { "xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr },
    { "xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr },
    { "wl", "http://schemas.parlance.invalid/wordlist", nullptr, nullptr },
    { "cml", "http://schemas.parlance.invalid/cml", nullptr, nullptr },
    { "orvanto", "http://schemas.parlance.invalid/orvanto", nullptr, nullptr },
    { nullptr, nullptr, nullptr, nullptr }
};
