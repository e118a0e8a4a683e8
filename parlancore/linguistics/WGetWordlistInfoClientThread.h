#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one getWordlistInfo request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WGetWordlistInfoClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WGetWordlistInfoClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData);
    ~WGetWordlistInfoClientThread() override;

    const WWordlistInfo& info() const { return m_info; }

protected:
    void run() override;

private:
    QUuid m_wordlist;
    WWordlistInfo m_info;
};
