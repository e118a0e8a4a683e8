/*
 * Runs a stored function as the whole body of a thread, which ends when that function returns.
 */
#include "WFunctionThread.h"

#include <utility>

QThread* WFunctionThread::create(std::function<void()> work)
{
    return new WFunctionThread(std::move(work));
}

WFunctionThread::WFunctionThread(std::function<void()> work)
    : m_work(std::move(work))
{
}

void WFunctionThread::run()
{
    m_work();
}
