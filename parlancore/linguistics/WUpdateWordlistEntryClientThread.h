#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one updateWordlistEntry request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WUpdateWordlistEntryClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WUpdateWordlistEntryClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const WWordlistEntry& entry, int userData);
    ~WUpdateWordlistEntryClientThread() override;

protected:
    void run() override;

private:
    QUuid m_wordlist;
    WWordlistEntry m_entry;
};
