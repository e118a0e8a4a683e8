#pragma once
#include "WInternalSymboliser.h"

class WSqlTableModel;

// The symboliser over the symbol tables of a MySQL or MariaDB server: the
// whole in-process pipeline, with the concepts of a word and the symbol of
// a concept code read from the tables the SQL database manager holds in
// memory. Every request is refused while the manager has no open
// connection; whoever owns the process connects it.
//
// Tables: one per language ("word", "symid", "f12", "ext"), "symbols"
// ("symid", "concept", one picture column per symbol set) and "sets"
// ("set_col": the symbol-set columns in use). A picture cell is a text of
// pieces separated by ";": the main picture's path, then pairs of a
// position and a path.
class WSqlSymboliser : public WInternalSymboliser
{
    Q_OBJECT
public:
    WSqlSymboliser();
    ~WSqlSymboliser() override;

    bool initialize() override;
    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& cml,
                   QString& error) override;
    bool conceptToSymbol(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                         WAbstractSymboliser::ImagePathFormat pathFormat,
                         const WSymboliserWordlistOptions& wordlistOptions, const WCmlChildObjectList<WCmlCC>& concepts,
                         QList<WCmlChildObjectList<WCmlSymbol>>& symbols, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html, const QUrl& baseUrl,
                           QString& xhtml, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                           QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& html, const QUrl& baseUrl,
                   WCml& cml, QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& cml,
                   QString& error) override;
    bool cmlToXHTML(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                    const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml,
                    WAbstractSymboliser::XHTMLOutputFormat format, QString& xhtml, QString& error) override;
    bool testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const QString& text, QString& dump, QString& error) override;

    // The language table of a language ("invalid" for one without), the
    // language of a table name (UNKNOWN for none) and the picture column of
    // a symbol set ("invalid" for a user set).
    static WCml::Language tablenameToLanguage(const QString& table);
    static QString tablenameFromLanguage(WCml::Language language);
    static QString columnnameFromSymset(WConcept::Symset symset);

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language language) override;
    WCmlSymbol cmlCCToSymbol(WCml::Language language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override;
    // A code is known when a symbol of the language's own words carries it.
    bool conceptCodeKnown(const QString& code, WCml::Language language) override;

private:
    bool refused(QString& error) const;
    static WSqlTableModel* obtainTable(const QString& name);
};
