#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "WAbstractSymbolisationClient.h"
#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

class WClientRequestQueue;

// Issues symbolisation requests from the thread that owns it (the GUI
// thread) and runs each on a worker thread of its own against the
// application's symboliser, so that the caller never waits for a symboliser.
// Each result comes back by the kind's completion signal, in the owner's
// thread, with the integer the caller tagged the request with (userData).
//
// Per kind at most one request runs; the others wait in arrival order. A
// waiting request is replaced by a newer one with the same userData, and the
// result of a request is dropped when a newer one with the same userData is
// waiting or has just been started from the queue (symbol lookups excepted:
// every lookup is answered). A result is delivered once its worker has
// ended; the receiver may delete the client. Across all clients of the
// process, the request limiter lets at most 4 requests run at once.
class WSymbolisationClient : public WAbstractSymbolisationClient
{
    Q_OBJECT
public:
    // The request kinds, for looking at a client's state.
    enum Kind {
        TextToCMLKind,
        ConceptToSymbolKind,
        CmlToXHTMLKind,
        HtmlToSimpleXHTMLKind,
        HtmlToCMLKind,
        TestXeldaKind
    };

    explicit WSymbolisationClient(QObject* parent = nullptr);
    // Drops every waiting request. A running worker finishes its call, gives
    // back its limiter slot and deletes itself; its result goes nowhere.
    ~WSymbolisationClient() override;

    // Every request operation queues or starts its request and returns true.
    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, int userData) override;
    bool conceptToSymbol(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                         WAbstractSymboliser::ImagePathFormat imagePathFormat,
                         const WSymboliserWordlistOptions& wordlistOptions, const WCmlCCList& concepts,
                         int userData) override;
    bool cmlToXHTML(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                    const WSymboliserWordlistOptions& wordlistOptions,
                    WAbstractSymboliser::XHTMLOutputFormat outputFormat, const WCml& cml, int userData);
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html, int userData);
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, int userData);
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& html, int userData);
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, int userData);
    bool testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const QString& text, int userData);

    // With the flag cleared (it is set from construction) the client's
    // requests run without taking a slot of the process-wide limiter: they
    // are then bounded only by one running request per kind.
    void setUseGlobalRequestLimiter(bool use);
    bool useGlobalRequestLimiter() const { return m_useGlobalRequestLimiter; }

    // The userData of the requests of a kind that wait, in queue order.
    QList<int> waitingUserData(Kind kind) const;
    // Whether a request of the kind runs.
    bool isRunning(Kind kind) const;

signals:
    void testXeldaComplete(const QStringList& result, int userData, bool success);
    void simplificationComplete(const QString& result, int userData, bool success);
    void cmlToXHTMLComplete(const QString& result, int userData, bool success);
    void htmlToCMLComplete(const WCml& result, int userData, bool success);

private slots:
    void limiterLockReleased();

private:
    // A kind's queue, made with its first request, with the limiter as its
    // admission (a document keeps a client for each of its paragraphs,
    // which mostly only ask for their text's symbols).
    WClientRequestQueue* queueFor(Kind kind);
    // None while the kind had no request.
    WClientRequestQueue* queue(Kind kind) const { return m_queues[kind]; }
    // The two forms of each HTML request: an empty html means the url.
    bool simplifyHTML(const WSymboliserCredentials& credentials, const QString& html, const QUrl& url, int userData);
    bool convertHTMLToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                          const WSymboliserWordlistOptions& wordlistOptions, const QString& html, const QUrl& url,
                          int userData);
    // Starts what waits, kind by kind, as far as the limiter allows.
    void startAllWaiting();

    static constexpr int kKinds = TestXeldaKind + 1;
    WClientRequestQueue* m_queues[kKinds] = {};

    bool m_useGlobalRequestLimiter = true;
};
