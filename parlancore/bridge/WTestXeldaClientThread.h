#pragma once

#include <QString>
#include <QStringList>

#include "WSymboliserCredentials.h"
#include "WSymbolisationWorkerThread.h"
#include "WSymboliserParseOptions.h"

// Runs one linguistic-kit test request of the asynchronous symbolisation
// client and reports with dataReady(). The answer's text is split into its
// lines, empty lines included.
class WTestXeldaClientThread : public WSymbolisationWorkerThread
{
    Q_OBJECT
public:
    WTestXeldaClientThread(const QString& text, const WSymboliserCredentials& credentials,
                           const WSymboliserParseOptions& parseOptions, int userData);
    ~WTestXeldaClientThread() override;

    const QStringList& result() const { return m_result; }

protected:
    void run() override;

private:
    QString m_text;
    WSymboliserParseOptions m_parseOptions;
    QStringList m_result;
};
