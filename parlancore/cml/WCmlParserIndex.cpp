#include "WCmlParserIndex.h"

#include <QStringList>

#include "WCmlParser.h"

WCmlParserIndex::WCmlParserIndex()
    : QObject(nullptr)
{
}

WCmlParserIndex::WCmlParserIndex(const WCmlParser *parser, const WExplicitUuid &id, const QList<int> &path,
                                 bool track)
    : QObject(nullptr), m_parser(parser), m_id(id), m_path(path)
{
    if (track)
        bind();
}

WCmlParserIndex::WCmlParserIndex(const WCmlParserIndex &other)
    : QObject(nullptr), m_parser(other.m_parser), m_id(other.m_id), m_path(other.m_path)
{
    bind();
}

WCmlParserIndex &WCmlParserIndex::operator=(const WCmlParserIndex &other)
{
    if (this == &other)
        return *this;
    if (other.m_parser != m_parser || other.m_id != m_id || !isTracked())
        unbind();
    m_parser = other.m_parser;
    m_id = other.m_id;
    m_path = other.m_path;
    bind();
    return *this;
}

WCmlParserIndex::~WCmlParserIndex()
{
    unbind();
}

void WCmlParserIndex::bind()
{
    if (!m_parser || m_id.isNull())
        return;
    WCmlParser *parser = const_cast<WCmlParser *>(m_parser);
    if (!m_inLive) {
        parser->m_liveIndexes.insert(this);
        m_inLive = true;
    }
    if (!m_inByNode) {
        parser->m_indexesByNode.insert(m_id.uuid(), this);
        m_inByNode = true;
    }
}

void WCmlParserIndex::leaveNodeTable()
{
    if (m_parser && m_inByNode)
        const_cast<WCmlParser *>(m_parser)->m_indexesByNode.remove(m_id.uuid(), this);
    m_inByNode = false;
}

void WCmlParserIndex::unbind()
{
    leaveNodeTable();
    if (m_parser && m_inLive)
        const_cast<WCmlParser *>(m_parser)->m_liveIndexes.remove(this);
    m_inLive = false;
}

void WCmlParserIndex::setParser(const WCmlParser *parser)
{
    if (parser == m_parser)
        return;
    unbind();
    m_parser = parser;
    bind();
}

bool WCmlParserIndex::operator==(const WCmlParserIndex &other) const
{
    return m_id == other.m_id && m_path == other.m_path && m_parser == other.m_parser;
}

bool WCmlParserIndex::isValid() const
{
    for (int p : m_path) {
        if (p < 0)
            return false;
    }
    if (!m_parser)
        return false;
    // Walk the recorded parents up to the root; each must be a node the
    // parser knows by type.
    QUuid id = m_id.uuid();
    bool atRoot = m_path.isEmpty();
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
    QList<int> path = m_path;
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
    return WCmlParserIndex(m_parser, info.parentId, parent.path, true);
}

QString WCmlParserIndex::toString() const
{
    QStringList parts;
    for (int p : m_path)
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
    leaveNodeTable();
    m_id = WExplicitUuid();
    m_path.clear();
    emit removed();
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlParserIndex.cpp"
