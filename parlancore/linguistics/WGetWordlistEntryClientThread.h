#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one getWordlistEntry request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WGetWordlistEntryClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WGetWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, bool includeCustomGraphics, int userData);
    ~WGetWordlistEntryClientThread() override;

    const WWordlistEntry& entry() const { return m_entry; }

protected:
    void run() override;

private:
    QUuid m_wordlist;
    QUuid m_entryId;
    bool m_includeCustomGraphics;
    WWordlistEntry m_entry;
};
