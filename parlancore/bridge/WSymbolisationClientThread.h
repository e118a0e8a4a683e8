#pragma once

#include <QString>

#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymbolisationWorkerThread.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

// Runs one text-to-CML request of the asynchronous symbolisation client
// against the application's symboliser: copies its inputs, makes the one
// call and reports with dataReady().
class WSymbolisationClientThread : public WSymbolisationWorkerThread
{
    Q_OBJECT
public:
    WSymbolisationClientThread(const QString& text, const WSymboliserCredentials& credentials,
                               const WSymboliserParseOptions& parseOptions,
                               const WSymboliserWordlistOptions& wordlistOptions, int userData);
    ~WSymbolisationClientThread() override;

    const WCml& result() const { return m_result; }

protected:
    void run() override;

private:
    QString m_text;
    WSymboliserParseOptions m_parseOptions;
    WSymboliserWordlistOptions m_wordlistOptions;
    WCml m_result;
};
