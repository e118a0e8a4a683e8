#pragma once
#include "WObjectPool.h"
#include <QString>
#include <functional>

class WBlockingBridgeSymboliserClient;

// The pool of blocking bridge clients behind the bridge symboliser and the
// bridge wordlist store. A call takes a free client of the caller's key (its
// own thread in a program with the plain application object, a shared set
// in a GUI program), runs on it and gives it back; a client that can serve
// no more calls (torn down, timed out) is disposed of at once, so the next
// call makes a fresh one.
class WBridgeClientPool : public WObjectPool<WBlockingBridgeSymboliserClient>
{
public:
    enum Outcome {
        Answered,   // the bridge answered (its result may be a failure)
        NotAnswered, // the channel failed: the bridge is absent, dead or hung
        NoClient     // no client could be made
    };

    WBridgeClientPool();

    // Runs op on a client; error holds the failure text of a call that was
    // not answered. timedOut tells a bridge that did not answer in time.
    Outcome run(const std::function<bool(WBlockingBridgeSymboliserClient&, QString&)>& op, bool& result,
                QString& error, bool* timedOut = nullptr);
    // Tears every client down (the bridge was lost) and disposes of them.
    void reset();

    // The key of the calling thread.
    static Qt::HANDLE key();
    static WBlockingBridgeSymboliserClient* createClient();
    static void deleteClient(WBlockingBridgeSymboliserClient* client);
};
