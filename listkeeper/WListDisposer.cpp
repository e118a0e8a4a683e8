#include "WListDisposer.h"

QThreadPool* WListDisposer::pool()
{
    // One thread, made on first use; at exit it ends once its lists are
    // freed.
    static QThreadPool disposer;
    static const bool once = [] {
        disposer.setObjectName(QStringLiteral("WListDisposer"));
        disposer.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(once);
    return &disposer;
}

void WListDisposer::waitForDone()
{
    pool()->waitForDone();
}
