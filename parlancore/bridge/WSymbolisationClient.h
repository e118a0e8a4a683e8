#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WCmlToXHTMLClientThread.h"
#include "WHtmlToCMLClientThread.h"
#include "WSimplifyHTMLClientThread.h"
#include "WSymbolLookupClientThread.h"
#include "WSymbolisationClientThread.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WTestXeldaClientThread.h"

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
// every lookup is answered). Across all clients of the process, the request
// limiter lets at most 4 requests run at once.
class WSymbolisationClient : public QObject
{
    Q_OBJECT
public:
    struct TextToCMLRequest
    {
        WSymboliserCredentials credentials;
        WSymboliserParseOptions parseOptions;
        WSymboliserWordlistOptions wordlistOptions;
        QString text;
    };
    struct ConceptToSymbolRequest
    {
        WSymboliserCredentials credentials;
        WSymboliserRenderOptions renderOptions;
        WAbstractSymboliser::ImagePathFormat imagePathFormat = WAbstractSymboliser::FullURI;
        WSymboliserWordlistOptions wordlistOptions;
        WCmlCCList concepts;
    };
    struct CmlToXHTMLRequest
    {
        WSymboliserCredentials credentials;
        WSymboliserRenderOptions renderOptions;
        WSymboliserWordlistOptions wordlistOptions;
        WCml cml;
        WAbstractSymboliser::XHTMLOutputFormat outputFormat = WAbstractSymboliser::FullDocument;
    };
    struct HtmlToSimpleXHTMLRequest
    {
        WSymboliserCredentials credentials;
        QString html;
        QUrl url;
    };
    struct HtmlToCMLRequest
    {
        WSymboliserCredentials credentials;
        WSymboliserParseOptions parseOptions;
        WSymboliserWordlistOptions wordlistOptions;
        QString html;
        QUrl url;
    };
    struct TestXeldaRequest
    {
        WSymboliserCredentials credentials;
        WSymboliserParseOptions parseOptions;
        QString text;
    };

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
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, int userData);
    bool conceptToSymbol(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                         WAbstractSymboliser::ImagePathFormat imagePathFormat,
                         const WSymboliserWordlistOptions& wordlistOptions, const WCmlCCList& concepts,
                         int userData);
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
    void symbolisationComplete(const WCml& result, int userData, bool success);
    void simplificationComplete(const QString& result, int userData, bool success);
    void cmlToXHTMLComplete(const QString& result, int userData, bool success);
    void symbolLookupComplete(const QList<WCmlSymbolList>& result, int userData, const WCmlCCList& concepts,
                              bool success);
    void htmlToCMLComplete(const WCml& result, int userData, bool success);

private slots:
    void symbolisationThreadFinished();
    void symbolLookupThreadFinished();
    void testXeldaThreadFinished();
    void cmlToXHTMLThreadFinished();
    void simplificationThreadFinished();
    void htmlToCMLThreadFinished();
    void limiterLockReleased();

private:
    template <class Request>
    using Queue = QList<QPair<int, Request>>;
    template <class Request>
    using Starter = bool (WSymbolisationClient::*)(int, const Request&);

    bool fireCmlRequest(int userData, const TextToCMLRequest& request);
    bool fireSymbolRequest(int userData, const ConceptToSymbolRequest& request);
    bool fireCmlToXHTMLRequest(int userData, const CmlToXHTMLRequest& request);
    bool fireSimplificationRequest(int userData, const HtmlToSimpleXHTMLRequest& request);
    bool fireHtmlToCMLRequest(int userData, const HtmlToCMLRequest& request);
    bool fireXeldaRequest(int userData, const TestXeldaRequest& request);

    // Takes a limiter slot, or none when the client runs without the limiter.
    bool acquireSlot();
    // Connects a started worker to its finished-slot and to the limiter.
    template <class Thread>
    void launch(Thread* thread, QPointer<Thread>& slot, void (WSymbolisationClient::*finished)());
    template <class Request, class Thread>
    bool submit(Queue<Request>& queue, const QPointer<Thread>& slot, int userData, const Request& request,
                Starter<Request> start);
    // The finished worker of a kind, taken from its slot, with the next
    // waiting request started; deliver tells whether its result still counts.
    template <class Request, class Thread>
    Thread* takeFinished(QPointer<Thread>& slot, Queue<Request>& queue, Starter<Request> start, bool dropStale,
                         bool& deliver);
    template <class Request, class Thread>
    void startWaiting(Queue<Request>& queue, const QPointer<Thread>& slot, Starter<Request> start);
    void startAllWaiting();

    Queue<TextToCMLRequest> m_cmlQueue;
    Queue<ConceptToSymbolRequest> m_symbolQueue;
    Queue<CmlToXHTMLRequest> m_cmlToXHTMLQueue;
    Queue<HtmlToSimpleXHTMLRequest> m_simplificationQueue;
    Queue<HtmlToCMLRequest> m_htmlToCMLQueue;
    Queue<TestXeldaRequest> m_xeldaQueue;

    QPointer<WSymbolisationClientThread> m_cmlThread;
    QPointer<WSymbolLookupClientThread> m_symbolThread;
    QPointer<WCmlToXHTMLClientThread> m_cmlToXHTMLThread;
    QPointer<WSimplifyHTMLClientThread> m_simplificationThread;
    QPointer<WHtmlToCMLClientThread> m_htmlToCMLThread;
    QPointer<WTestXeldaClientThread> m_xeldaThread;

    bool m_useGlobalRequestLimiter = true;
};
