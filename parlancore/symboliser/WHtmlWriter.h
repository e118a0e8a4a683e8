#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include "WSymboliserCredentials.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

class WAbstractSymboliser;
class WCml;
class WCmlBody;
class WCmlCMap;
class WCmlContentElementList;
class WCmlImg;
class WCmlLink;

// Renders CML as XHTML: every word becomes a block with its symbols drawn as
// small tables of pictures (main picture in the middle, qualifiers in the
// corners, at the top and at the sides) above the word's text; paragraphs,
// rules, line breaks, images and links are carried over. The page is styled
// by an external style sheet through "cml_" class names. Every text and
// address from the CML is escaped; links and pictures keep only web and
// mail addresses.
class WHtmlWriter : public QObject
{
    Q_OBJECT
public:
    explicit WHtmlWriter(QObject* parent = nullptr);
    ~WHtmlWriter() override;

    // Where the symbols come from; the process's symboliser when none is set.
    void setSymboliser(WAbstractSymboliser* symboliser) { m_symboliser = symboliser; }

    QString renderCml(const WCml& cml, const WSymboliserCredentials& credentials,
                      const WSymboliserWordlistOptions& wordlistOptions, bool fragment,
                      const WSymboliserRenderOptions& renderOptions);

    // The style sheet a full document links to (a deployment value).
    static QString styleSheetUrl();
    static void setStyleSheetUrl(const QString& url);

protected:
    QString tidyDocument(const QString& text);
    void renderCmlBody(const WCmlBody& body, QString& output);
    void renderElements(const WCmlContentElementList& elements, QString& output);
    void renderCmlImg(const WCmlImg& image, QString& output);
    void renderCmlCMap(const WCmlCMap& word, QString& output);
    void renderCmlLink(const WCmlLink& link, QString& output);
    void renderSymbol(const QString& url, QString& output);
    QString getSymbolURL(int baseSize) const;
    QString getCurrentLinkTag() const;
    QString getCurrentLinkCloseTag() const;

private:
    QUrl m_currentLink;
    bool m_linkToggle = false;
    int m_baseSize = 50;
    WSymboliserWordlistOptions m_wordlistOptions;
    WSymboliserCredentials m_credentials;
    WSymboliserRenderOptions m_renderOptions;
    WAbstractSymboliser* m_symboliser = nullptr;
};
