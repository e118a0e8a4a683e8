/*
 * Keeps node addresses current while the parser's document changes. Binding enters an index in two
 * tables of its parser, one of the live indexes and one by node identifier, and two flags remember
 * which entries exist so that unbinding undoes just those. Paths are refreshed lazily, by
 * comparing a stored move count with the parser's. The slots compare an announced index with this
 * one and emit a signal on a match. Parser and identifier serve as keys to the tables, so an index
 * has to leave them before either changes.
 */
#include "WCmlParserIndex.h"

#include <QMetaMethod>
#include <QStringList>

#include "WCmlParser.h"

WCmlParserIndex::WCmlParserIndex()
    : QObject(nullptr)
{
}

// The path is taken to be current as of now, hence the parser's present move count. Without track
// the index enters no table, and its path stays as given.
WCmlParserIndex::WCmlParserIndex(const WCmlParser *parser, const WExplicitUuid &id, const QList<int> &path,
                                 bool track)
    : QObject(nullptr), m_parser(parser), m_id(id), m_path(path), m_moves(parser ? parser->moveCount() : 0)
{
    if (track)
        bind();
}

// Binds even when the other index was untracked. Signal connections are not copied, so the count
// of watchers starts at zero.
WCmlParserIndex::WCmlParserIndex(const WCmlParserIndex &other)
    : QObject(nullptr), m_parser(other.m_parser), m_id(other.m_id), m_path(other.m_path), m_moves(other.m_moves)
{
    bind();
}

WCmlParserIndex &WCmlParserIndex::operator=(const WCmlParserIndex &other)
{
    if (this == &other)
        return *this;
    // An index already tracking the same node keeps its table entries; any other must leave while
    // the old parser and identifier are still here to find them by.
    if (other.m_parser != m_parser || other.m_id != m_id || !isTracked())
        unbind();
    m_parser = other.m_parser;
    m_id = other.m_id;
    m_path = other.m_path;
    m_moves = other.m_moves;
    bind();
    return *this;
}

WCmlParserIndex::~WCmlParserIndex()
{
    unbind();
}

// May be called again at no cost: each flag guards its own entry. An index without a parser or an
// identifier stays out of both tables.
void WCmlParserIndex::bind()
{
    if (!m_parser || m_id.isNull())
        return;
    WCmlParser *parser = const_cast<WCmlParser *>(m_parser);
    if (!m_inLive) {
        parser->m_liveIndexes.insert(this);
        // Connections made while unbound are counted now: two of them add 2 to the parser's total,
        // and unbind takes the same 2 away.
        parser->m_indexWatchers += m_watchers;
        m_inLive = true;
    }
    if (!m_inByNode) {
        parser->m_indexesByNode.insert(m_id.uuid(), this);
        m_inByNode = true;
    }
}

void WCmlParserIndex::leaveNodeTable()
{
    // Several indexes can follow one node, so the entry is removed by key and value together.
    if (m_parser && m_inByNode)
        const_cast<WCmlParser *>(m_parser)->m_indexesByNode.remove(m_id.uuid(), this);
    m_inByNode = false;
}

void WCmlParserIndex::unbind()
{
    leaveNodeTable();
    if (m_parser && m_inLive) {
        WCmlParser *parser = const_cast<WCmlParser *>(m_parser);
        parser->m_liveIndexes.remove(this);
        parser->m_indexWatchers -= m_watchers;
    }
    m_inLive = false;
}

void WCmlParserIndex::clear()
{
    // Comes first, since it needs the parser and identifier that are reset below.
    unbind();
    m_parser = nullptr;
    m_id = WExplicitUuid();
    m_path.clear();
    m_moves = 0;
}

// Suppose paragraph 2 is split in two: those from 3 on move by one, the move count rises, and an
// index with path 5 reads 6 when next asked. If the node has no entry, the last known path stays.
const QList<int> &WCmlParserIndex::numericalIndex() const
{
    // Paragraphs put in place of others move every node after them; the
    // parser tells only the indexes of the nodes that went or came, and
    // the others look their paths up once they are asked after a move.
    if (m_parser && m_inByNode && m_moves != m_parser->moveCount()) {
        const WCmlParser::NodeInfo info = m_parser->nodeInfoFor(m_id.uuid());
        if (info.node)
            m_path = info.path;
        m_moves = m_parser->moveCount();
    }
    return m_path;
}

void WCmlParserIndex::updateIndex(const QList<int> &path)
{
    m_path = path;
    if (m_parser)
        m_moves = m_parser->moveCount();
}

// The parser's total changes only while this index is live; otherwise bind adds the whole count
// later.
void WCmlParserIndex::watch(int delta)
{
    m_watchers += delta;
    if (m_parser && m_inLive)
        const_cast<WCmlParser *>(m_parser)->m_indexWatchers += delta;
}

namespace {
const QMetaMethod &indexChangedSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&WCmlParserIndex::indexChanged);
    return signal;
}

const QMetaMethod &removedSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&WCmlParserIndex::removed);
    return signal;
}
} // namespace

void WCmlParserIndex::connectNotify(const QMetaMethod &signal)
{
    if (signal == indexChangedSignal())
        watch(1);
    else if (signal == removedSignal())
        ++m_removedListeners;
}

void WCmlParserIndex::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid method: every connection went at once.
    if (signal == indexChangedSignal() && m_watchers > 0) {
        watch(-1);
    } else if (signal == removedSignal() && m_removedListeners > 0) {
        --m_removedListeners;
    } else if (!signal.isValid()) {
        // Takes this index's whole share off the parser's total in one step, 3 connections giving
        // -3.
        if (m_watchers > 0)
            watch(-m_watchers);
        m_removedListeners = 0;
    }
}

void WCmlParserIndex::setParser(const WCmlParser *parser)
{
    if (parser == m_parser)
        return;
    // Has to run against the old parser, whose tables hold the entries.
    unbind();
    m_parser = parser;
    bind();
}

// Both paths are brought up to date before they are compared, so a pending move does not make
// equal indexes differ.
bool WCmlParserIndex::operator==(const WCmlParserIndex &other) const
{
    return m_id == other.m_id && m_parser == other.m_parser && numericalIndex() == other.numericalIndex();
}

bool WCmlParserIndex::isValid() const
{
    if (!m_parser)
        return false;
    for (int p : numericalIndex()) {
        if (p < 0)
            return false;
    }
    // Walk the recorded parents up to the root; each must be a node the
    // parser knows by type.
    QUuid id = m_id.uuid();
    bool atRoot = numericalIndex().isEmpty();
    // The bound ends the walk should the recorded parents form a loop. A node at path 3,1 takes
    // three rounds: itself, its paragraph at 3, then the root, which needs only a known type.
    for (int guard = 0; guard < 10000; ++guard) {
        const WCmlParser::NodeInfo info = m_parser->nodeInfoFor(id);
        if (info.type == WCmlParser::NoType)
            return false;
        if (atRoot)
            return true;
        const WCmlParser::NodeInfo parent = m_parser->nodeInfoFor(info.parentId.uuid());
        if (!info.node || !parent.node)
            return false;
        id = info.parentId.uuid();
        atRoot = parent.path.isEmpty();
    }
    return false;
}

WCmlParserIndex WCmlParserIndex::getChild(int n) const
{
    if (!m_parser)
        return WCmlParserIndex();
    const WCmlParser::NodeInfo info = m_parser->nodeInfoFor(m_id.uuid());
    if (!info.node)
        return WCmlParserIndex();
    const QList<const WCmlNode *> children = info.node->childNodes();
    if (n < 0 || n >= children.size())
        return WCmlParserIndex();
    // The child's path is this one's with n added: child 1 of path 3 is 3,1.
    QList<int> path = numericalIndex();
    path.append(n);
    return WCmlParserIndex(m_parser, WExplicitUuid(children.at(n)->nodeUuid()), path, true);
}

WCmlParserIndex WCmlParserIndex::getParent() const
{
    if (!m_parser)
        return WCmlParserIndex();
    const WCmlParser::NodeInfo info = m_parser->nodeInfoFor(m_id.uuid());
    const WCmlParser::NodeInfo parent = m_parser->nodeInfoFor(info.parentId.uuid());
    if (!info.node || !parent.node)
        return WCmlParserIndex();
    // The parent's path comes from its own table entry, not from shortening this index's path.
    return WCmlParserIndex(m_parser, info.parentId, parent.path, true);
}

QString WCmlParserIndex::toString() const
{
    QStringList parts;
    for (int p : numericalIndex())
        parts << QString::number(p);
    return parts.join(QLatin1Char(','));
}

void WCmlParserIndex::onIndexChanged(const WCmlParserIndex &index)
{
    if (index == *this)
        emit indexChanged();
}

void WCmlParserIndex::onChildInserted(const WCmlParserIndex &parent, int idx)
{
    if (parent == *this)
        emit childInserted(idx);
}

void WCmlParserIndex::onChildRemoved(const WCmlParserIndex &parent, int idx)
{
    if (parent == *this)
        emit childRemoved(idx);
}

void WCmlParserIndex::onElementModified(const WCmlParserIndex &index)
{
    if (index == *this)
        emit dataChanged();
}

void WCmlParserIndex::onIndexRemoved(const WCmlParserIndex &index)
{
    if (index != *this)
        return;
    // Needs the identifier cleared below. The index stays among the live ones with its parser, so
    // its watchers still count.
    leaveNodeTable();
    m_id = WExplicitUuid();
    m_path.clear();
    // Emitted last, so that listeners find the index already without its node.
    emit removed();
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlParserIndex.cpp"
