#include "WAbstractWebServiceStatLogger.h"

WAbstractWebServiceStatLogger* WAbstractWebServiceStatLogger::s_instance = nullptr;

WAbstractWebServiceStatLogger::WAbstractWebServiceStatLogger()
    : QObject(nullptr)
{
}

WAbstractWebServiceStatLogger::~WAbstractWebServiceStatLogger() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WAbstractWebServiceStatLogger.cpp"
