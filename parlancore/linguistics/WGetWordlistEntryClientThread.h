#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one getWordlistEntry request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WGetWordlistEntryClientThread : public QThread
{
    Q_OBJECT
public:
    WGetWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, bool includeCustomGraphics, int userData);
    ~WGetWordlistEntryClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const WWordlistEntry& entry() const { return m_entry; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    WSymboliserCredentials m_credentials;
    QUuid m_wordlist;
    QUuid m_entryId;
    bool m_includeCustomGraphics;
    int m_userData;
    bool m_success;
    WWordlistEntry m_entry;
    QString m_error;
};
