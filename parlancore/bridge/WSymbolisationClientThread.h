#pragma once

#include <QString>
#include <QThread>

#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

// Runs one text-to-CML request of the asynchronous symbolisation client
// against the application's symboliser: copies its inputs, makes the one
// call and reports with dataReady().
class WSymbolisationClientThread : public QThread
{
    Q_OBJECT
public:
    WSymbolisationClientThread(const QString& text, const WSymboliserCredentials& credentials,
                               const WSymboliserParseOptions& parseOptions,
                               const WSymboliserWordlistOptions& wordlistOptions, int userData);
    ~WSymbolisationClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const WCml& result() const { return m_result; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    QString m_text;
    WSymboliserCredentials m_credentials;
    WSymboliserParseOptions m_parseOptions;
    WSymboliserWordlistOptions m_wordlistOptions;
    int m_userData;
    WCml m_result;
    bool m_success = false;
    QString m_error;
};
