#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one destroyWordlist request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WDestroyWordlistClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WDestroyWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, int userData);
    ~WDestroyWordlistClientThread() override;

protected:
    void run() override;

private:
    QUuid m_wordlist;
};
