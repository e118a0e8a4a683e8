#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one getWordlistInfo request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WGetWordlistInfoClientThread : public QThread
{
    Q_OBJECT
public:
    WGetWordlistInfoClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData);
    ~WGetWordlistInfoClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const WWordlistInfo& info() const { return m_info; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    WSymboliserCredentials m_credentials;
    QUuid m_wordlist;
    int m_userData;
    bool m_success;
    WWordlistInfo m_info;
    QString m_error;
};
