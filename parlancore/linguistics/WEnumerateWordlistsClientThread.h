#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WSymboliserCredentials.h"
#include "WWordlistClientThread.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// Runs one enumerateWordlists request of the asynchronous wordlist client against the
// application's wordlist store; copies its inputs and reports with
// dataReady().
class WEnumerateWordlistsClientThread : public WWordlistClientThread
{
    Q_OBJECT
public:
    WEnumerateWordlistsClientThread(const WSymboliserCredentials& credentials, int userData);
    ~WEnumerateWordlistsClientThread() override;

    const WWordlistInfoList& wordlists() const { return m_wordlists; }

protected:
    void run() override;

private:
    WWordlistInfoList m_wordlists;
};
