#pragma once

#include <QString>
#include <QThread>
#include <functional>

#include "WSymboliserCredentials.h"

class WAbstractSymboliser;

// What every worker thread of the asynchronous symbolisation client shares:
// the caller's credentials and tag, the call's success and error text, and
// the dataReady() signal that reports the end of the call. Each request
// kind's own thread adds its inputs and result.
class WSymbolisationWorkerThread : public QThread
{
    Q_OBJECT
public:
    ~WSymbolisationWorkerThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }

signals:
    void dataReady();

protected:
    WSymbolisationWorkerThread(const WSymboliserCredentials& credentials, int userData);

    // Makes the one call on the application's symboliser and keeps its
    // answer and error text.
    void callSymboliser(const std::function<bool(WAbstractSymboliser& symboliser, QString& error)>& call);

    WSymboliserCredentials m_credentials;

private:
    int m_userData;
    bool m_success = false;
    QString m_error;
};
