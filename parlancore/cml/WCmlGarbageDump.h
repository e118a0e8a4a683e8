#ifndef WCMLGARBAGEDUMP_H
#define WCMLGARBAGEDUMP_H

#include <QObject>
#include <QSet>

class QTimer;
class WCmlNode;

// Deletes CML nodes later on the GUI thread, one per pass of the event loop,
// so that signal handlers and indexes of the current event can still reach
// them. The application object creates and owns one; code running without
// one gets a process-wide dump.
//
// Where no event loop runs (a worker or server thread, a command-line tool)
// the parser's operations each open a Scope: nodes handed over inside it are
// deleted when the outermost scope of the thread closes, the end of what an
// event would have been.
class WCmlGarbageDump : public QObject
{
    Q_OBJECT
public:
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

    explicit WCmlGarbageDump(QObject *parent = nullptr);
    ~WCmlGarbageDump() override;

    static WCmlGarbageDump *dump();

    void add(WCmlNode *node);
    int pendingCount() const { return int(m_pending.size()); }
    bool isPending(const WCmlNode *node) const { return m_pending.contains(const_cast<WCmlNode *>(node)); }

public slots:
    void expunge();
    void deleteSingleItem();

private:
    QSet<WCmlNode *> m_pending;
    QTimer *m_timer;
};

// Hands a node to the garbage dump. On the application's thread with its
// event loop running the node is deferred to a later pass; elsewhere it is
// deleted when the thread's outermost Scope closes, or at once outside any.
// (On the application's thread before its loop runs and outside a scope it
// waits for the loop, as before.)
void cmlDeleteLater(WCmlNode *node);

#endif
