/*
 * Puts two interfaces, symbolising and wordlist keeping, on one QObject, so a single instance can
 * answer for both. The calls share one pattern: credentials come first, results go into reference
 * parameters, the return value tells success, and the error text is set on failure. The class
 * declares no data members and its setup calls do nothing, so calls may come in any order and do
 * not influence one another. A signature must follow its base class, as the override marks make
 * the compiler check.
 */
#pragma once
#include "WAbstractSymboliser.h"
#include "WAbstractWordlistStore.h"
#include <QObject>

// A symboliser and wordlist store whose answers are made of their inputs, so
// a test on the other side of a bridge channel sees that every argument
// arrived: results describe the arguments, and a call asked to fail (a
// text, name or word beginning with "fail") answers false with an error
// text that describes them. The bridge peer of the channel tests serves it.
class WEchoBackend : public QObject, public WAbstractSymboliser, public WAbstractWordlistStore
{
    Q_OBJECT
public:
    // Nothing has to be prepared, so this succeeds each time, and the other calls work without it.
    bool initialize() override { return true; }
    void uninitialize() override {}

    // A text such as "hang 500" blocks the calling thread for 500 milliseconds before the answer,
    // which lets a test run into a timeout. What follows "hang " must be a number; otherwise the
    // wait is zero.
    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                   QString& error) override;
    // Fails on a negative base size instead of a text; the credentials do not show in the answer.
    bool conceptToSymbol(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                         ImagePathFormat pathFormat, const WSymboliserWordlistOptions& wordlistOptions,
                         const WCmlChildObjectList<WCmlCC>& conceptCodes,
                         QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html, const QUrl& baseUrl,
                           QString& xhtml, QString& error) override;
    // This overload, like the htmlToCML that takes a url, cannot be made to fail and never touches
    // the error.
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                           QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& html, const QUrl& baseUrl,
                   WCml& result, QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& result,
                   QString& error) override;
    // To make this fail, give the document a title that begins with "fail".
    bool cmlToXHTML(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                    const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml, XHTMLOutputFormat format,
                    QString& xhtml, QString& error) override;
    bool testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const QString& text, QString& result, QString& error) override;

    // Fails for the account "fail" alone; otherwise it gives the same two wordlists each time.
    bool enumerateWordlists(const WSymboliserCredentials& credentials, WWordlistInfoList& wordlists,
                            QString& error) override;
    // Has no success case, so a test can use it only to check how an error comes back.
    bool getWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, WAbstractWordlist*& result,
                     QString& error) override;
    // A null id fails here and in getAllWordlistEntries.
    bool getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override;
    bool renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName,
                        QString& error) override;
    bool destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, QString& error) override;
    bool createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                        WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, QUuid& newWordlist,
                        QString& error) override;
    // Succeeds only for exactly one entry whose word is "ok"; the error reports the id and the
    // number of entries.
    bool overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                           const QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word,
                            bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                               bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    // A null entry id fails, whatever the wordlist id is.
    bool getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                          bool includeCustomGraphics, WWordlistEntry& entry, QString& error) override;
    bool insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    // Fails when both ids are the same, so a test must pass two different ones to see success.
    bool removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                             QString& error) override;

    // The id createWordlist gives a wordlist named "Animals".
    static QUuid createdId();
};
