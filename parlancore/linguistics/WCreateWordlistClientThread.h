#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one createWordlist request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WCreateWordlistClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WCreateWordlistClientThread(const WSymboliserCredentials& credentials, const QString& name, WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, int userData);
    ~WCreateWordlistClientThread() override;

    const QUuid& newUuid() const { return m_newUuid; }

protected:
    void run() override;

private:
    QString m_name;
    WWordlistInfo::Context m_context;
    QList<WWordlistEntry> m_entries;
    QUuid m_newUuid;
};
