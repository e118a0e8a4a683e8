#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one renameWordlist request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WRenameWordlistClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WRenameWordlistClientThread(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName, int userData);
    ~WRenameWordlistClientThread() override;

protected:
    void run() override;

private:
    QUuid m_wordlist;
    QString m_newName;
};
