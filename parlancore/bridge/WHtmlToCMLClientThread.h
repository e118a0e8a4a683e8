#pragma once

#include <QString>
#include <QUrl>

#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymbolisationWorkerThread.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

// Runs one HTML-to-CML request of the asynchronous symbolisation client and
// reports with dataReady(). With HTML text it symbolises that text (the URL
// serves as its base); without, it symbolises the page at the URL.
class WHtmlToCMLClientThread : public WSymbolisationWorkerThread
{
    Q_OBJECT
public:
    WHtmlToCMLClientThread(const QString& html, const QUrl& url, const WSymboliserCredentials& credentials,
                           const WSymboliserParseOptions& parseOptions,
                           const WSymboliserWordlistOptions& wordlistOptions, int userData);
    ~WHtmlToCMLClientThread() override;

    const WCml& result() const { return m_result; }

protected:
    void run() override;

private:
    QString m_html;
    QUrl m_url;
    WSymboliserParseOptions m_parseOptions;
    WSymboliserWordlistOptions m_wordlistOptions;
    WCml m_result;
};
