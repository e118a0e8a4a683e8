#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one overwriteWordlist request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WOverwriteWordlistClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WOverwriteWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QList<WWordlistEntry>& entries, int userData);
    ~WOverwriteWordlistClientThread() override;

protected:
    void run() override;

private:
    QUuid m_wordlist;
    QList<WWordlistEntry> m_entries;
};
