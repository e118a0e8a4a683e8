#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one insertWordlistEntry request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WInsertWordlistEntryClientThread : public QThread
{
    Q_OBJECT
public:
    WInsertWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData);
    ~WInsertWordlistEntryClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
signals:
    void dataReady();

protected:
    void run() override;

private:
    WSymboliserCredentials m_credentials;
    QUuid m_wordlist;
    WWordlistEntry m_entry;
    int m_userData;
    bool m_success;

    QString m_error;
};
