#include "WStubSymboliser.h"

WStubSymboliser::WStubSymboliser()
    : QObject(nullptr)
{
}

WStubSymboliser::~WStubSymboliser() = default;

bool WStubSymboliser::refuse(QString& error) const
{
    error = tr("Engine not initialised.");
    return false;
}

bool WStubSymboliser::textToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                const WSymboliserWordlistOptions&, const QString&, WCml&, QString& error)
{
    return refuse(error);
}

bool WStubSymboliser::conceptToSymbol(const WSymboliserCredentials&, const WSymboliserRenderOptions&, ImagePathFormat,
                                      const WSymboliserWordlistOptions&, const WCmlChildObjectList<WCmlCC>&,
                                      QList<WCmlChildObjectList<WCmlSymbol>>&, QString& error)
{
    return refuse(error);
}

bool WStubSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials&, const QString&, const QUrl&, QString&,
                                        QString& error)
{
    return refuse(error);
}

bool WStubSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials&, const QUrl&, QString&, QString& error)
{
    return refuse(error);
}

bool WStubSymboliser::htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                const WSymboliserWordlistOptions&, const QString&, const QUrl&, WCml&, QString& error)
{
    return refuse(error);
}

bool WStubSymboliser::htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                const WSymboliserWordlistOptions&, const QUrl&, WCml&, QString& error)
{
    return refuse(error);
}

bool WStubSymboliser::cmlToXHTML(const WSymboliserCredentials&, const WSymboliserRenderOptions&,
                                 const WSymboliserWordlistOptions&, const WCml&, XHTMLOutputFormat, QString&,
                                 QString& error)
{
    return refuse(error);
}

bool WStubSymboliser::testXelda(const WSymboliserCredentials&, const WSymboliserParseOptions&, const QString&,
                                QString&, QString& error)
{
    return refuse(error);
}
