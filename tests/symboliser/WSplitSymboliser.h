#pragma once

#include <QHash>
#include <QString>

#include "WAbstractSymboliser.h"
#include "WCmlSymbol.h"

// A symboliser without linguistics, for the HTML tests: text becomes one
// paragraph per blank-line block, one sentence per ". " and one word per
// space-separated token; a word listed with addConcept carries that concept
// code. Concept codes become the symbols set with setSymbol. It counts its
// requests and can be told to fail.
class WSplitSymboliser : public WAbstractSymboliser
{
public:
    void addConcept(const QString& word, const QString& code) { m_codes.insert(word, code); }
    void setSymbol(const QString& code, const WCmlSymbol& symbol) { m_symbols.insert(code, symbol); }
    void setFailure(const QString& error) { m_failure = error; }

    QString lastText() const { return m_lastText; }
    int requests() const { return m_requests; }

    bool textToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                   const WSymboliserWordlistOptions&, const QString& text, WCml& result,
                   QString& error) override;
    bool conceptToSymbol(const WSymboliserCredentials&, const WSymboliserRenderOptions&,
                         ImagePathFormat, const WSymboliserWordlistOptions&,
                         const WCmlChildObjectList<WCmlCC>& conceptCodes,
                         QList<WCmlChildObjectList<WCmlSymbol>>& result, QString&) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials&, const QString&, const QUrl&, QString&,
                           QString&) override { return false; }
    bool htmlToSimpleXHTML(const WSymboliserCredentials&, const QUrl&, QString&,
                           QString&) override { return false; }
    bool htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                   const WSymboliserWordlistOptions&, const QString&, const QUrl&, WCml&,
                   QString&) override { return false; }
    bool htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                   const WSymboliserWordlistOptions&, const QUrl&, WCml&,
                   QString&) override { return false; }
    bool cmlToXHTML(const WSymboliserCredentials&, const WSymboliserRenderOptions&,
                    const WSymboliserWordlistOptions&, const WCml&, XHTMLOutputFormat, QString&,
                    QString&) override { return false; }
    bool testXelda(const WSymboliserCredentials&, const WSymboliserParseOptions&, const QString&,
                   QString&, QString&) override { return false; }

private:
    QHash<QString, QString> m_codes;
    QHash<QString, WCmlSymbol> m_symbols;
    QString m_failure;
    QString m_lastText;
    int m_requests = 0;
};
