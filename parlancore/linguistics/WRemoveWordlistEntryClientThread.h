#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one removeWordlistEntry request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WRemoveWordlistEntryClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WRemoveWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId, int userData);
    ~WRemoveWordlistEntryClientThread() override;

protected:
    void run() override;

private:
    QUuid m_wordlist;
    QUuid m_entryId;
};
