#pragma once
#include "WAbstractSymboliser.h"
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <functional>

class WBridgeClientPool;

// The symboliser of programs that symbolise through the bridge program: every
// operation is forwarded unchanged over a pooled blocking bridge client, and
// the bridge's answer, success and error text come back as the operation's.
//
// A program may give it a stand-in: a symboliser of its own process that
// answers while no bridge is available, when a call finds no bridge to
// answer it, and for a while after the bridge failed to answer in time. The
// word processor works on alone that way while the bridge is absent or dead.
class WBridgeSymboliser : public QObject, public WAbstractSymboliser
{
    Q_OBJECT
public:
    explicit WBridgeSymboliser(QObject* parent = nullptr);
    ~WBridgeSymboliser() override;

    // Makes the client pool.
    bool initialize() override;
    // Disposes of every client and the stand-in.
    void uninitialize() override;

    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                   QString& error) override;
    bool conceptToSymbol(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                         ImagePathFormat pathFormat, const WSymboliserWordlistOptions& wordlistOptions,
                         const WCmlChildObjectList<WCmlCC>& conceptCodes,
                         QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html, const QUrl& baseUrl,
                           QString& xhtml, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                           QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& html, const QUrl& baseUrl,
                   WCml& result, QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& result,
                   QString& error) override;
    bool cmlToXHTML(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                    const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml, XHTMLOutputFormat format,
                    QString& xhtml, QString& error) override;
    bool testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const QString& text, QString& result, QString& error) override;

    // The stand-in, made (and initialised) the first time it is needed and
    // owned from then on.
    void setStandIn(std::function<WAbstractSymboliser*()> make);
    // Calls the bridge answered, and calls the stand-in answered.
    int bridgeCalls() const { return m_bridgeCalls.load(); }
    int standInCalls() const { return m_standInCalls.load(); }
    int clientCount() const;

public slots:
    // The bridge was lost: every pooled client is torn down and disposed of.
    void resetClients();

private:
    bool forward(const std::function<bool(WAbstractSymboliser&, QString&)>& op, QString& error);
    WAbstractSymboliser* standIn();

    WBridgeClientPool* m_pool = nullptr;
    mutable QMutex m_mutex;
    std::function<WAbstractSymboliser*()> m_makeStandIn;
    WAbstractSymboliser* m_standIn = nullptr;
    QElapsedTimer m_distrusted;
    std::atomic<int> m_bridgeCalls{0};
    std::atomic<int> m_standInCalls{0};
};
