#pragma once
#include <QList>
#include <QUuid>

// While one lives on a thread, WCmlNode::regenIds there adds the identifier
// of every node it passes (given one or holding one) to `seen`: a parser
// taking a long document learns its identifiers without walking it again.
class WCmlNodeIdsSeen
{
public:
    explicit WCmlNodeIdsSeen(QList<QUuid> &seen);
    ~WCmlNodeIdsSeen();
    WCmlNodeIdsSeen(const WCmlNodeIdsSeen &) = delete;
    WCmlNodeIdsSeen &operator=(const WCmlNodeIdsSeen &) = delete;

    // The list of the innermost one on this thread; null when none lives.
    static QList<QUuid> *current();

private:
    QList<QUuid> *m_previous;
};
