#pragma once

#include <QString>
#include <QThread>

#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

// Runs one CML-to-XHTML request of the asynchronous symbolisation client and
// reports with dataReady().
class WCmlToXHTMLClientThread : public QThread
{
    Q_OBJECT
public:
    WCmlToXHTMLClientThread(const WCml& cml, const WSymboliserCredentials& credentials,
                            const WSymboliserRenderOptions& renderOptions,
                            const WSymboliserWordlistOptions& wordlistOptions,
                            WAbstractSymboliser::XHTMLOutputFormat outputFormat, int userData);
    ~WCmlToXHTMLClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const QString& result() const { return m_result; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    WCml m_cml;
    WSymboliserCredentials m_credentials;
    WSymboliserRenderOptions m_renderOptions;
    WSymboliserWordlistOptions m_wordlistOptions;
    WAbstractSymboliser::XHTMLOutputFormat m_outputFormat;
    int m_userData;
    QString m_result;
    bool m_success = false;
    QString m_error;
};
