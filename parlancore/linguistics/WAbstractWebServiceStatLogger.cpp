#include "WAbstractWebServiceStatLogger.h"

WAbstractWebServiceStatLogger* WAbstractWebServiceStatLogger::s_instance = nullptr;

WAbstractWebServiceStatLogger::WAbstractWebServiceStatLogger()
    : QObject(nullptr)
{
}

WAbstractWebServiceStatLogger::~WAbstractWebServiceStatLogger() = default;
