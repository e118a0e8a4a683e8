/*
 * Mirrors one node of a parsed document as a tree row and keeps it current through the signals of
 * its own copy of the index. Changes rewrite the row's texts and mark it with a status word and a
 * colour, which stay until the next change or clearStatus(). Insertions and removals add or delete
 * child nodes, each of which owns its row below this one.
 */
#include "WCmlTreeViewNode.h"

#include <QBrush>
#include <QColor>
#include <QTreeWidgetItem>

#include "WCmlCMap.h"
#include "WCmlParser.h"

WCmlTreeViewNode::WCmlTreeViewNode(const WCmlParserIndex &index, QTreeWidgetItem *item, WCmlTreeViewNode *parent)
    : QObject(nullptr), m_index(index), m_item(item), m_parent(parent)
{
    updateInfo();
    connect(&m_index, &WCmlParserIndex::dataChanged, this, &WCmlTreeViewNode::dataChanged);
    connect(&m_index, &WCmlParserIndex::removed, this, &WCmlTreeViewNode::removed);
    connect(&m_index, &WCmlParserIndex::childInserted, this, &WCmlTreeViewNode::childInserted);
    connect(&m_index, &WCmlParserIndex::childRemoved, this, &WCmlTreeViewNode::childRemoved);
    connect(&m_index, &WCmlParserIndex::indexChanged, this, &WCmlTreeViewNode::indexChanged);
    setStatus(QStringLiteral("New"), Qt::green);
}

WCmlTreeViewNode::~WCmlTreeViewNode()
{
    // Children go first because each compares its row's parent with this node's row. Deleting this
    // row first would destroy their rows and leave them with dangling pointers.
    qDeleteAll(m_children);
    m_children.clear();
    // Only a row directly below the parent node's row is deleted here; the root's row is left to
    // the tree widget.
    if (m_parent && m_parent->m_item && m_item && m_item->parent() == m_parent->m_item)
        delete m_item;
    m_item = nullptr;
}

QString WCmlTreeViewNode::kindName(int type)
{
    switch (type) {
    case WCmlParser::CmlType: return QStringLiteral("Cml");
    case WCmlParser::ParagraphType: return QStringLiteral("Paragraph");
    case WCmlParser::RuleType: return QStringLiteral("HR");
    case WCmlParser::SentenceType: return QStringLiteral("Sentence");
    case WCmlParser::WordType: return QStringLiteral("CMap");
    case WCmlParser::AltListType: return QStringLiteral("AltList");
    case WCmlParser::AlternativeType: return QStringLiteral("Alternative");
    case WCmlParser::LinkType: return QStringLiteral("Link");
    default: return QStringLiteral("INVALID");
    }
}

void WCmlTreeViewNode::updateInfo()
{
    if (!m_item)
        return;
    const WCmlParser *parser = m_index.parser();
    const int type = parser ? int(parser->typeOf(m_index)) : 0;
    m_item->setText(0, kindName(type));
    QString word;
    if (type == WCmlParser::WordType) {
        if (const WCmlCMap *cmap = dynamic_cast<const WCmlCMap *>(parser->element(m_index)))
            word = cmap->text();
    }
    m_item->setText(1, word);
    // An empty numerical index denotes the top of the document and is shown as "root".
    m_item->setText(2, m_index.numericalIndex().isEmpty() ? QStringLiteral("root") : m_index.toString());
}

void WCmlTreeViewNode::setStatus(const QString &text, const QColor &color)
{
    if (!m_item)
        return;
    m_item->setText(3, text);
    m_item->setBackground(0, QBrush(color));
}

void WCmlTreeViewNode::clearStatus()
{
    if (m_item) {
        // Clears the status word and the colour only; the kind, word and index texts stay.
        m_item->setText(3, QString());
        m_item->setBackground(0, QBrush());
    }
    for (WCmlTreeViewNode *child : std::as_const(m_children))
        child->clearStatus();
}

void WCmlTreeViewNode::dataChanged()
{
    updateInfo();
    setStatus(QStringLiteral("Modified"), Qt::cyan);
}

void WCmlTreeViewNode::removed()
{
    // The row stays visible in red until the parent node's childRemoved() deletes it.
    updateInfo();
    setStatus(QStringLiteral("REMOVED"), Qt::red);
}

void WCmlTreeViewNode::indexChanged()
{
    updateInfo();
    setStatus(QStringLiteral("Index Updated"), Qt::yellow);
}

void WCmlTreeViewNode::childInserted(int position)
{
    if (!m_item)
        return;
    const WCmlParserIndex childIndex = m_index.getChild(position);
    // Clamped to the present list: with 3 children, position 7 becomes 3 and -1 becomes 0.
    const int at = qBound(0, position, int(m_children.size()));
    QTreeWidgetItem *item = new QTreeWidgetItem;
    m_item->insertChild(qMin(at, m_item->childCount()), item);
    WCmlTreeViewNode *node = new WCmlTreeViewNode(childIndex, item, this);
    m_children.insert(at, node);
    const WCmlParser *parser = childIndex.parser();
    const int count = parser ? parser->childCount(childIndex) : 0;
    // An inserted node may already have children, so the same slot is run on the new node for each
    // of them, which builds the whole subtree.
    for (int i = 0; i < count; ++i)
        node->childInserted(i);
}

void WCmlTreeViewNode::childRemoved(int position)
{
    // Positions without a child node are ignored. Otherwise the node is taken from the list before
    // it is deleted, and its destructor removes the row.
    if (position < 0 || position >= m_children.size())
        return;
    WCmlTreeViewNode *node = m_children.takeAt(position);
    delete node;
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlTreeViewNode.cpp"
