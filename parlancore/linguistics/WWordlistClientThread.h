#pragma once

#include <QString>
#include <QThread>
#include <functional>

#include "WSymboliserCredentials.h"

class WAbstractWordlistStore;

// What every worker thread of the asynchronous wordlist client shares: the
// caller's credentials and tag, the call's success and error text, and the
// dataReady() signal that reports the end of the call. Each operation's own
// thread adds its arguments and results.
class WWordlistClientThread : public QThread
{
    Q_OBJECT
public:
    ~WWordlistClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }

signals:
    void dataReady();

protected:
    WWordlistClientThread(const WSymboliserCredentials& credentials, int userData);

    // Makes the call on the application's wordlist store, keeps its answer
    // and error text (a clear error when there is no store), then emits
    // dataReady().
    void runOnStore(const std::function<bool(WAbstractWordlistStore& store, QString& error)>& call);

    WSymboliserCredentials m_credentials;

private:
    int m_userData;
    bool m_success = false;
    QString m_error;
};
