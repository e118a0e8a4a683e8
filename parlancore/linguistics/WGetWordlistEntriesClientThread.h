#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one getWordlistEntries request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WGetWordlistEntriesClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WGetWordlistEntriesClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word, bool includeCustomGraphics, int userData);
    ~WGetWordlistEntriesClientThread() override;

    const QList<WWordlistEntry>& entries() const { return m_entries; }

protected:
    void run() override;

private:
    QUuid m_wordlist;
    QString m_word;
    bool m_includeCustomGraphics;
    QList<WWordlistEntry> m_entries;
};
