#include "WImageResourceDecoder.h"
#include "WLogger.h"
#include "WTracer.h"

const QString WImageResourceDecoder::UNKNOWNN_MARKER = QStringLiteral("$(UNKNOWN_MARKER)");
const QString WImageResourceDecoder::TEMP_MARKER = QStringLiteral("$(TempMarker)");

WImageResourceDecoder::WImageResourceDecoder(QObject* parent)
    : QObject(parent)
{
}

WImageResourceDecoder::~WImageResourceDecoder() = default;

bool WImageResourceDecoder::LoadResourceListing(const QString& directory, bool recurse)
{
    Q_UNUSED(recurse);
    m_lastError = tr("Cannot read the picture packages in \"%1\": picture packages are not "
                     "available in this version.")
                      .arg(directory);
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WImageResourceDecoder: %s", qPrintable(m_lastError));
    return false;
}

void WImageResourceDecoder::Close()
{
}

// The meta-object code of this class, compiled with it.
#include "moc_WImageResourceDecoder.cpp"
