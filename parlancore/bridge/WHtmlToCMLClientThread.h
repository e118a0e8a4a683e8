#pragma once

#include <QString>
#include <QThread>
#include <QUrl>

#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

// Runs one HTML-to-CML request of the asynchronous symbolisation client and
// reports with dataReady(). With HTML text it symbolises that text (the URL
// serves as its base); without, it symbolises the page at the URL.
class WHtmlToCMLClientThread : public QThread
{
    Q_OBJECT
public:
    WHtmlToCMLClientThread(const QString& html, const QUrl& url, const WSymboliserCredentials& credentials,
                           const WSymboliserParseOptions& parseOptions,
                           const WSymboliserWordlistOptions& wordlistOptions, int userData);
    ~WHtmlToCMLClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const WCml& result() const { return m_result; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    QString m_html;
    QUrl m_url;
    WSymboliserCredentials m_credentials;
    WSymboliserParseOptions m_parseOptions;
    WSymboliserWordlistOptions m_wordlistOptions;
    int m_userData;
    WCml m_result;
    bool m_success = false;
    QString m_error;
};
