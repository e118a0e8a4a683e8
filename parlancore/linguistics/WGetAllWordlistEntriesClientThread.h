#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one getAllWordlistEntries request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WGetAllWordlistEntriesClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WGetAllWordlistEntriesClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, bool includeCustomGraphics, int userData);
    ~WGetAllWordlistEntriesClientThread() override;

    const QList<WWordlistEntry>& entries() const { return m_entries; }

protected:
    void run() override;

private:
    QUuid m_wordlist;
    bool m_includeCustomGraphics;
    QList<WWordlistEntry> m_entries;
};
