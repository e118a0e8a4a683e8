#include "WHunSpeller.h"
#include "WLogger.h"
#include "WTracer.h"

WHunSpeller::WHunSpeller(QObject* parent)
    : WSpeller(parent)
{
}

WHunSpeller::~WHunSpeller() = default;

bool WHunSpeller::initialise(const QString& localeDialect)
{
    setLastError(tr("Cannot load the spelling dictionaries for \"%1\": spell checking is not "
                    "available in this version.")
                     .arg(localeDialect));
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WHunSpeller: %s", qPrintable(lastError()));
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WHunSpeller.cpp"
