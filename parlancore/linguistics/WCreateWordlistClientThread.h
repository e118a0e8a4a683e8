#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one createWordlist request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WCreateWordlistClientThread : public QThread
{
    Q_OBJECT
public:
    WCreateWordlistClientThread(const WSymboliserCredentials& credentials, const QString& name, WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, int userData);
    ~WCreateWordlistClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const QUuid& newUuid() const { return m_newUuid; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    WSymboliserCredentials m_credentials;
    QString m_name;
    WWordlistInfo::Context m_context;
    QList<WWordlistEntry> m_entries;
    int m_userData;
    bool m_success;
    QUuid m_newUuid;
    QString m_error;
};
