#ifndef WCMLPARSERINDEX_H
#define WCMLPARSERINDEX_H

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

#include "WExplicitUuid.h"

class WCmlParser;

// The address of one node of a parser's document: the parser, the node's
// identifier and its path of child positions. A tracked index (bound to a
// parser, with an identifier) is kept up to date by the parser's merges and
// announces through its signals what happened to its node.
class WCmlParserIndex : public QObject
{
    Q_OBJECT
public:
    WCmlParserIndex();
    WCmlParserIndex(const WCmlParserIndex &other);
    WCmlParserIndex &operator=(const WCmlParserIndex &other);
    ~WCmlParserIndex() override;

    bool operator==(const WCmlParserIndex &other) const;
    bool operator!=(const WCmlParserIndex &other) const { return !(*this == other); }

    const WCmlParser *parser() const { return m_parser; }
    // The node's path of child positions as it is now.
    const QList<int> &numericalIndex() const;
    QUuid nodeId() const { return m_id.uuid(); }
    bool isValid() const;
    bool isTracked() const { return m_inLive && m_inByNode; }
    // Lets its node and its parser go: it is a default index again.
    void clear();
    WCmlParserIndex getChild(int n) const;
    WCmlParserIndex getParent() const;
    QString toString() const;

signals:
    void dataChanged();
    void removed();
    void childInserted(int index);
    void childRemoved(int index);
    void indexChanged();

public slots:
    void onChildInserted(const WCmlParserIndex &parent, int idx);
    void onChildRemoved(const WCmlParserIndex &parent, int idx);
    void onElementModified(const WCmlParserIndex &index);
    void onIndexRemoved(const WCmlParserIndex &index);
    void onIndexChanged(const WCmlParserIndex &index);

protected:
    WCmlParserIndex(const WCmlParser *parser, const WExplicitUuid &id, const QList<int> &path, bool track);
    // The parser is told of indexes watched for indexChanged: those it
    // keeps up to date at every change instead of when they are asked.
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    friend class WCmlParser;

    void setParser(const WCmlParser *parser);
    void updateIndex(const QList<int> &path);
    void watch(int delta);
    void bind();
    void unbind();
    void leaveNodeTable();

    const WCmlParser *m_parser = nullptr;
    WExplicitUuid m_id;
    // Kept as of the parser's moveCount() m_moves (see numericalIndex).
    mutable QList<int> m_path;
    mutable quint64 m_moves = 0;
    int m_watchers = 0;
    // Connections to removed(): an index no one hears it from may let its
    // node go quietly (see WCmlParser::forgetQuietTrackers).
    int m_removedListeners = 0;
    bool m_inLive = false;
    bool m_inByNode = false;
};

Q_DECLARE_METATYPE(WCmlParserIndex)

#endif
