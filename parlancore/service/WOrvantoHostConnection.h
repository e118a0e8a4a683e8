#pragma once
// What the host knows of one caller's connection; shared by its two sides
// (WOrvantoHost.cpp reads and writes, WOrvantoHost_Serving.cpp serves).
#include "WOrvantoHost.h"
#include "WOrvantoHttpRequest.h"

#include <QByteArray>
#include <QString>

#include <sys/socket.h>

struct WOrvantoHost::Connection
{
    enum class Phase {
        Waiting, // for the first byte of its next request
        Reading, // a request, begun and not yet whole
        Queued,  // whole, waiting for a serving thread
        Serving, // with a serving thread, which alone touches it
        Writing, // the answer going out
        Draining // refused: what the caller still sends is read and dropped
                 // for a moment, so that it reads the answer before the close
    };

    int fd = -1;
    sockaddr_storage peer{};
    socklen_t peerLength = 0;
    // The peer's address as the log shows it.
    QString peerText;

    Phase phase = Phase::Waiting;
    // When the current phase began, and when the request being read did
    // (milliseconds of the host's clock).
    qint64 phaseSince = 0;
    qint64 requestSince = 0;
    // The connection thread's epoll events for it, armed once at a time
    // (0: not armed; an event disarms it); registered: known to epoll.
    unsigned events = 0;
    bool registered = false;

    // Bytes read from the start of the current request (and any that follow).
    QByteArray input;
    WOrvantoHttpRequest request;
    bool continueSent = false;

    // The request as the serving thread's runtime reads it, and how far.
    QByteArray forRuntime;
    qsizetype readAt = 0;

    // The answer and how much of it is written.
    QByteArray output;
    qsizetype written = 0;
    // The connection stays for the next request once this answer is out.
    bool keep = false;
    // Answered by the connection thread itself, without being served.
    bool refused = false;
    int answered = 0;
};
