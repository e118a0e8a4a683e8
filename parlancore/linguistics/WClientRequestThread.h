#pragma once

#include <QString>
#include <QThread>

#include "WSymboliserCredentials.h"

// What every worker thread of the asynchronous symbolisation and wordlist
// clients shares: the caller's credentials and tag, the call's success and
// error text, and the dataReady() signal that reports the end of the call.
// Each request's own thread adds its inputs, its call and its result.
class WClientRequestThread : public QThread
{
    Q_OBJECT
public:
    ~WClientRequestThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }

signals:
    void dataReady();

protected:
    WClientRequestThread(const WSymboliserCredentials& credentials, int userData);

    WSymboliserCredentials m_credentials;
    bool m_success = false;
    QString m_error;

private:
    int m_userData;
};
