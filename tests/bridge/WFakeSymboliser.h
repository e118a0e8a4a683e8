#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include "WAbstractSymboliser.h"

// A symboliser for tests of the asynchronous client. Every call is recorded
// as "operation:key" (the key names the request: its text, HTML or URL).
// While held, a call blocks until the test releases its key (or everything),
// so a test decides exactly which requests are running. Results echo the
// request: textToCML and htmlToCML put the key into the CML title,
// conceptToSymbol gives one symbol per concept code with the code as its
// picture, testXelda answers the text itself.
class WFakeSymboliser : public QObject, public WAbstractSymboliser
{
    Q_OBJECT
public:
    WFakeSymboliser();

    void hold(bool on);
    // Lets the call with this key go on (now or when it comes).
    void release(const QString& key);
    void releaseAll();
    void setFailing(bool failing);

    QStringList calls() const;
    int running() const;
    int maxRunning() const;
    int finishedCalls() const;
    // The thread that made the call with this key (null when none did).
    QThread* threadOf(const QString& key) const;
    // That thread's nice value during the call (its scheduling weight on
    // Linux; 0 elsewhere or when none made it).
    int niceOf(const QString& key) const;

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

private:
    // Records the call, waits while it is held; false when set to fail.
    bool enter(const QString& operation, const QString& key, QString& error);
    void leave();

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    bool m_held = false;
    bool m_failing = false;
    QSet<QString> m_released;
    QStringList m_calls;
    QList<QThread*> m_threads;
    QList<int> m_nice;
    int m_running = 0;
    int m_maxRunning = 0;
    int m_finished = 0;
};
