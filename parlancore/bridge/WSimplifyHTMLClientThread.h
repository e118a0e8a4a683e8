#pragma once

#include <QString>
#include <QUrl>

#include "WSymboliserCredentials.h"
#include "WSymbolisationWorkerThread.h"

// Runs one HTML simplification request of the asynchronous symbolisation
// client and reports with dataReady(). With HTML text it simplifies that
// text (the URL serves as its base); without, it simplifies the page at the
// URL.
class WSimplifyHTMLClientThread : public WSymbolisationWorkerThread
{
    Q_OBJECT
public:
    WSimplifyHTMLClientThread(const QString& html, const QUrl& url, const WSymboliserCredentials& credentials,
                              int userData);
    ~WSimplifyHTMLClientThread() override;

    const QString& result() const { return m_result; }

protected:
    void run() override;

private:
    QString m_html;
    QUrl m_url;
    QString m_result;
};
