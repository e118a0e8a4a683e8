#pragma once

#include <QList>

#include <cstdint>
#include <QLocale>
#include <QString>
#include <QUrl>

#include "WCml.h"
#include "WCmlChildObjectList.h"

enum orvanto__XHTMLOutputFormat : std::int16_t;
enum orvanto__imagePathFormat : std::int16_t;

class WCmlCC;
class WCmlSymbol;
class WSymboliserCredentials;
class WSymboliserParseOptions;
class WSymboliserRenderOptions;
class WSymboliserWordlistOptions;

// Everything that turns text into symbols goes through this interface. The
// application object holds exactly one implementation; in-process, remote and
// placeholder symbolisers share this order of operations so that a call can be
// forwarded unchanged to the bridge program or the web service.
// Implementations derive from QObject first and from this class second and
// must be safe for concurrent calls.
//
// Every operation returns true on success and otherwise leaves a translated
// reason in its last argument; none throws for an expected failure.
class WAbstractSymboliser
{
public:
    enum XHTMLOutputFormat { FullDocument = 0, DocumentFragment = 1 };
    enum ImagePathFormat { FullURI = 0, LocalPath = 1 };

    // The enumerations on the wire: 0 and 1 keep their numbers, any other
    // value is the full document, or the local path.
    static XHTMLOutputFormat XHTMLOutputFormatFromGSoap(orvanto__XHTMLOutputFormat format);
    static orvanto__XHTMLOutputFormat XHTMLOutputFormatToGSoap(XHTMLOutputFormat format);
    static ImagePathFormat ImagePathFormatFromGSoap(orvanto__imagePathFormat format);
    static orvanto__imagePathFormat ImagePathFormatToGSoap(ImagePathFormat format);

    WAbstractSymboliser() = default;
    WAbstractSymboliser(const WAbstractSymboliser&) = default;
    WAbstractSymboliser& operator=(const WAbstractSymboliser&) = default;
    virtual ~WAbstractSymboliser() = default;

    virtual bool initialize() { return true; }
    virtual void uninitialize() {}
    virtual bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                           const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                           QString& error) = 0;
    // One symbol list per concept code, in the order of the input.
    virtual bool conceptToSymbol(const WSymboliserCredentials& credentials,
                                 const WSymboliserRenderOptions& renderOptions, ImagePathFormat pathFormat,
                                 const WSymboliserWordlistOptions& wordlistOptions,
                                 const WCmlChildObjectList<WCmlCC>& conceptCodes,
                                 QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error) = 0;
    virtual bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html, const QUrl& baseUrl,
                                   QString& xhtml, QString& error) = 0;
    virtual bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                                   QString& error) = 0;
    virtual bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                           const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                           const QUrl& baseUrl, WCml& result, QString& error) = 0;
    virtual bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                           const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& result,
                           QString& error) = 0;
    virtual bool cmlToXHTML(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                            const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml,
                            XHTMLOutputFormat format, QString& xhtml, QString& error) = 0;
    // Runs only the linguistic analysis and describes what it found.
    virtual bool testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                           const QString& text, QString& result, QString& error) = 0;

    // The English variant for a locale's country; English_UK for any other
    // country and for locales whose language is not English.
    static WCml::Language englishLanguageForLocale(const QLocale& locale);
    // The symbolisation language of a locale; UNKNOWN for unsupported ones.
    static WCml::Language defaultLanguageForLocale(const QLocale& locale);
    // The system's default locale, folded onto one locale per language the
    // way the Windows locale identifiers are (see localeFromLcid).
    static QLocale getLocaleFromWindows();
    // The locale that stands for a Windows locale identifier; the system
    // locale for identifiers outside the table.
    static QLocale localeFromLcid(quint32 lcid);
    // The Windows locale identifier of a locale's language and country; 0
    // when it has none in the table.
    static quint32 lcidForLocale(const QLocale& locale);
};
