#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

class WAbstractSymboliser;
class WCmlContentElement;
class WHtmlParseContentHandler;

// Turns an HTML page into symbolised CML: the page's body text is collected
// paragraph by paragraph (WHtmlParseContentHandler), symbolised in one
// request, and the page's title, forms, rules, bold, italic and links are
// laid over the result.
class WHtmlParser : public QObject
{
    Q_OBJECT
public:
    WHtmlParser(const WSymboliserCredentials& credentials,
                const WSymboliserParseOptions& parseOptions,
                const WSymboliserWordlistOptions& wordlistOptions, QObject* parent = nullptr);
    ~WHtmlParser() override;

    // The symboliser that symbolises the collected text; the process's own
    // when none is set.
    void setSymboliser(WAbstractSymboliser* symboliser) { m_symboliser = symboliser; }
    // The page's own address: relative links and form actions are made
    // absolute against it. None by default.
    void setBaseUrl(const QUrl& url) { m_baseUrl = url; }

    const WCml& cml() const { return m_cml; }
    QString errorText() const { return m_errorText; }
    int errorCode() const { return m_errorCode; }

public slots:
    // False when the page could not be read to its end (what was read is
    // still symbolised) or when symbolisation failed (the CML is empty).
    bool parse(const QString& html);

protected:
    void reformatCml(const WHtmlParseContentHandler& handler);
    void setMarkupStateOnElement(WCmlContentElement* element, int markupState);

private:
    WCml m_cml;
    QString m_errorText;
    int m_errorCode = 0;
    WSymboliserWordlistOptions m_wordlistOptions;
    WSymboliserParseOptions m_parseOptions;
    WSymboliserCredentials m_credentials;
    WAbstractSymboliser* m_symboliser = nullptr;
    QUrl m_baseUrl;
};
