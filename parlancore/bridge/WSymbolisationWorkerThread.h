#pragma once

#include <functional>

#include "WClientRequestThread.h"

class WAbstractSymboliser;

// Base of the asynchronous symbolisation client's worker threads: each
// request kind's own thread adds its inputs and result and makes its call
// through callSymboliser().
class WSymbolisationWorkerThread : public WClientRequestThread
{
    Q_OBJECT
public:
    ~WSymbolisationWorkerThread() override;

protected:
    WSymbolisationWorkerThread(const WSymboliserCredentials& credentials, int userData);

    // Makes the one call on the application's symboliser and keeps its
    // answer and error text.
    void callSymboliser(const std::function<bool(WAbstractSymboliser& symboliser, QString& error)>& call);
};
