#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one enumerateWordlists request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WEnumerateWordlistsClientThread : public QThread
{
    Q_OBJECT
public:
    WEnumerateWordlistsClientThread(const WSymboliserCredentials& credentials, int userData);
    ~WEnumerateWordlistsClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const WWordlistInfoList& wordlists() const { return m_wordlists; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    WSymboliserCredentials m_credentials;

    int m_userData;
    bool m_success;
    WWordlistInfoList m_wordlists;
    QString m_error;
};
