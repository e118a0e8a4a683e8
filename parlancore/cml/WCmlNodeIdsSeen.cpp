/*
 * Holds one pointer per thread to the list in use; scopes nest, each restoring the previous.
 */
#include "WCmlNodeIdsSeen.h"

namespace {
thread_local QList<QUuid> *t_seen = nullptr;
} // namespace

WCmlNodeIdsSeen::WCmlNodeIdsSeen(QList<QUuid> &seen) : m_previous(t_seen)
{
    t_seen = &seen;
}

WCmlNodeIdsSeen::~WCmlNodeIdsSeen()
{
    t_seen = m_previous;
}

QList<QUuid> *WCmlNodeIdsSeen::current()
{
    return t_seen;
}
