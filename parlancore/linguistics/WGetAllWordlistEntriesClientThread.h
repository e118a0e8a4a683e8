#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one getAllWordlistEntries request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WGetAllWordlistEntriesClientThread : public QThread
{
    Q_OBJECT
public:
    WGetAllWordlistEntriesClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, bool includeCustomGraphics, int userData);
    ~WGetAllWordlistEntriesClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const QList<WWordlistEntry>& entries() const { return m_entries; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    WSymboliserCredentials m_credentials;
    QUuid m_wordlist;
    bool m_includeCustomGraphics;
    int m_userData;
    bool m_success;
    QList<WWordlistEntry> m_entries;
    QString m_error;
};
