#pragma once

#include <QString>
#include <QThread>
#include <QUrl>

#include "WSymboliserCredentials.h"

// Runs one HTML simplification request of the asynchronous symbolisation
// client and reports with dataReady(). With HTML text it simplifies that
// text (the URL serves as its base); without, it simplifies the page at the
// URL.
class WSimplifyHTMLClientThread : public QThread
{
    Q_OBJECT
public:
    WSimplifyHTMLClientThread(const QString& html, const QUrl& url, const WSymboliserCredentials& credentials,
                              int userData);
    ~WSimplifyHTMLClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const QString& result() const { return m_result; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    QString m_html;
    QUrl m_url;
    WSymboliserCredentials m_credentials;
    int m_userData;
    QString m_result;
    bool m_success = false;
    QString m_error;
};
