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
class WCmlGarbageDump : public QObject
{
    Q_OBJECT
public:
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

// Hands a node to the garbage dump. On the application's thread the node is
// always deferred; on any other thread it is deleted at once.
void cmlDeleteLater(WCmlNode *node);

#endif
