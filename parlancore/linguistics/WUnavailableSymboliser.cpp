/*
 * Answers the symboliser operations with a refusal: fail() copies the reason stored at
 * construction into the caller's error string and returns false. initialize() has no error
 * parameter, so it sends the same reason to the log instead. The input arguments are unnamed
 * because none is read. No order of calls is needed, since the reason is the only state kept here
 * and no method changes it.
 */
#include "WUnavailableSymboliser.h"
#include "WLogger.h"
#include "WTracer.h"

WUnavailableSymboliser::WUnavailableSymboliser(const QString& reason, QObject* parent)
    : QObject(parent), m_reason(reason)
{
}

WUnavailableSymboliser::~WUnavailableSymboliser() = default;

bool WUnavailableSymboliser::fail(QString& error) const
{
    // Replaces whatever text the caller's string held, so an error from an earlier call does not
    // linger in front of the reason.
    error = m_reason;
    return false;
}

bool WUnavailableSymboliser::initialize()
{
    // The reason goes in as an argument to a fixed "%s", so a percent sign inside it is printed
    // and not taken as a conversion.
    W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "%s", qPrintable(m_reason));
    return false;
}

void WUnavailableSymboliser::uninitialize()
{
}

bool WUnavailableSymboliser::textToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                       const WSymboliserWordlistOptions&, const QString&, WCml&, QString& error)
{
    return fail(error);
}

// The result list is neither cleared nor filled: one that arrives with 3 entries still has 3
// afterwards, so callers must go by the return value.
bool WUnavailableSymboliser::conceptToSymbol(const WSymboliserCredentials&, const WSymboliserRenderOptions&,
                                             ImagePathFormat, const WSymboliserWordlistOptions&,
                                             const WCmlChildObjectList<WCmlCC>&,
                                             QList<WCmlChildObjectList<WCmlSymbol>>&, QString& error)
{
    return fail(error);
}

bool WUnavailableSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials&, const QString&, const QUrl&, QString&,
                                               QString& error)
{
    return fail(error);
}

// Nothing is fetched from the URL; the refusal comes at once, without network access.
bool WUnavailableSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials&, const QUrl&, QString&, QString& error)
{
    return fail(error);
}

bool WUnavailableSymboliser::htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                       const WSymboliserWordlistOptions&, const QString&, const QUrl&, WCml&,
                                       QString& error)
{
    return fail(error);
}

bool WUnavailableSymboliser::htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                       const WSymboliserWordlistOptions&, const QUrl&, WCml&, QString& error)
{
    return fail(error);
}

bool WUnavailableSymboliser::cmlToXHTML(const WSymboliserCredentials&, const WSymboliserRenderOptions&,
                                        const WSymboliserWordlistOptions&, const WCml&, XHTMLOutputFormat, QString&,
                                        QString& error)
{
    return fail(error);
}

bool WUnavailableSymboliser::testXelda(const WSymboliserCredentials&, const WSymboliserParseOptions&, const QString&,
                                       QString&, QString& error)
{
    return fail(error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WUnavailableSymboliser.cpp"
