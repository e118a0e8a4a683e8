#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"

// Runs one linguistic-kit test request of the asynchronous symbolisation
// client and reports with dataReady(). The answer's text is split into its
// lines, empty lines included.
class WTestXeldaClientThread : public QThread
{
    Q_OBJECT
public:
    WTestXeldaClientThread(const QString& text, const WSymboliserCredentials& credentials,
                           const WSymboliserParseOptions& parseOptions, int userData);
    ~WTestXeldaClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const QStringList& result() const { return m_result; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    QString m_text;
    WSymboliserCredentials m_credentials;
    WSymboliserParseOptions m_parseOptions;
    int m_userData;
    QStringList m_result;
    bool m_success = false;
    QString m_error;
};
