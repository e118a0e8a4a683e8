/*
 * Implements what the node classes share: identity by uuid, cached hashes, comparison, parent
 * links and the guards told when a node dies. A node hash covers a node's own data, and a subtree
 * hash adds the subtree hashes of its children; both are computed on demand. A change calls
 * clearNodeHash, which drops the node's hashes and then follows the parent links to drop the
 * subtree hashes above. Subclasses take part by overriding getChildNodes, saveHashData and
 * localCompare.
 */
#include "WCmlNode.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElement.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCS.h"
#include "WCmlContentElement.h"
#include "WCmlControlElement.h"
#include "WCmlForm.h"
#include "WCmlHead.h"
#include "WCmlImagearea.h"
#include "WCmlImagemap.h"
#include "WCmlNodeHashManager.h"
#include "WCmlSymbol.h"
#include "WGenericCmlNodePtr.h"
#include "WHashGenerator.h"
#include "WUuidGenerator.h"
#include "WCmlNodeIdsSeen.h"

#include <cstring>

quint32 cmlHashValueOf(const WCmlNode *object, WGenericHash::HashAlgorithm algorithm, bool ignorePreferred)
{
    return object->computeHash(false, algorithm, ignorePreferred, true);
}

bool cmlHashDataEqual(const WCmlNode *a, const WCmlNode *b, bool ignorePreferred)
{
    return a->compareHashData(b, ignorePreferred);
}

WCmlNode::WCmlNode() = default;

WCmlNode::WCmlNode(const WCmlNode &other)
{
    copyNode(other);
}

WCmlNode &WCmlNode::operator=(const WCmlNode &other)
{
    if (this != &other)
        copyNode(other);
    return *this;
}

WCmlNode::~WCmlNode()
{
    // A guard told of the node's end leaves the list alone.
    if (m_guards)
        for (WGenericCmlNodePtr *guard : std::as_const(*m_guards))
            guard->nodeDestroyed();
}

void WCmlNode::addGuard(WGenericCmlNodePtr *guard) const
{
    if (!m_guards)
        m_guards = std::make_unique<QList<WGenericCmlNodePtr *>>();
    m_guards->append(guard);
}

// Removes one entry, so a guard added twice has to be removed twice.
void WCmlNode::removeGuard(WGenericCmlNodePtr *guard) const
{
    if (!m_guards)
        return;
    m_guards->removeOne(guard);
    if (m_guards->isEmpty())
        m_guards.reset();
}

bool WCmlNode::compareHashData(const WCmlNode *other, bool ignorePreferred) const
{
    return localCompare(other, ignorePreferred);
}

float WCmlNode::nodeWeight() const
{
    return 0.0f;
}

void WCmlNode::getChildNodes(WCmlNodeListConstReference &children) const
{
    children.clear();
}

void WCmlNode::saveHashData(WHashGenerator &, bool, bool) const
{
}

// Nodes above lose their subtree hash but keep their node hash. After a new alt text in a WCmlImg
// inside a WCmlLink, the link's node hash still fits while its subtree hash does not.
void WCmlNode::clearNodeHash()
{
    if (m_hashes) {
        m_hashes->node.reset();
        m_hashes->nodeIgnoringPreference.reset();
    }
    clearSubtreeHash();
}

WCmlNode::Hashes &WCmlNode::hashes() const
{
    if (!m_hashes)
        m_hashes = std::make_unique<Hashes>();
    return *m_hashes;
}

namespace {
thread_local bool copyingWithoutHashes = false;
} // namespace

// Remembering the earlier value lets these objects nest: when an inner one ends it restores true,
// and the outer one stays in force.
WCmlNode::CopyWithoutHashes::CopyWithoutHashes() : m_was(copyingWithoutHashes)
{
    copyingWithoutHashes = true;
}

WCmlNode::CopyWithoutHashes::~CopyWithoutHashes()
{
    copyingWithoutHashes = m_was;
}

// The parent link and the guards are not copied, since they belong to this node's place and not to
// its data.
void WCmlNode::copyNode(const WCmlNode &other)
{
    if (this == &other)
        return;
    m_uuid = other.m_uuid;
    m_protected = other.m_protected;
    // The node took another's data: what its holders kept of theirs goes.
    for (const WCmlNode *node = this; node; node = node->m_parent) {
        node->m_wideHashKept = false;
        node->m_textKept = false;
    }
    // With no hashes to take, the old ones must go too, because they describe the data this node
    // had before.
    if (!other.m_hashes || copyingWithoutHashes) {
        m_hashes.reset();
        return;
    }
    const Hashes &from = *other.m_hashes;
    Hashes &to = hashes();
    to.subtreeValues = from.subtreeValues;
    to.subtreeValuesIgnoringPreference = from.subtreeValuesIgnoringPreference;
    to.node = from.node;
    // Points the copied hash at this node, and the subtree hashes below at this node's own value
    // lists, so that the copy does not depend on the other node's lifetime.
    to.node.setData(to.node.isComputed() ? this : nullptr);
    to.nodeIgnoringPreference = from.nodeIgnoringPreference;
    to.nodeIgnoringPreference.setData(to.nodeIgnoringPreference.isComputed() ? this : nullptr);
    to.subtree = from.subtree;
    to.subtree.setData(to.subtree.isComputed() ? &to.subtreeValues : nullptr);
    to.subtreeIgnoringPreference = from.subtreeIgnoringPreference;
    to.subtreeIgnoringPreference.setData(to.subtreeIgnoringPreference.isComputed()
                                             ? &to.subtreeValuesIgnoringPreference : nullptr);
}

// Without force, just a null id is filled in; with force, an existing one is replaced too. In both
// cases the id goes to the current seen list ahead of the children's.
void WCmlNode::regenIds(bool force)
{
    if (force || m_uuid.isNull())
        m_uuid = WUuidGenerator::generateUuid();
    if (QList<QUuid> *seen = WCmlNodeIdsSeen::current())
        seen->append(m_uuid);
    regenChildIds(force);
}

// A null id on either side counts as a match. So A matches null and null matches B, yet A does not
// match B, and the result cannot be used to group nodes.
bool WCmlNode::compareId(const WCmlNode *other) const
{
    if (!other)
        return false;
    return m_uuid.isNull() || other->m_uuid.isNull() || m_uuid == other->m_uuid;
}

namespace {
// matched tells two unequal C objects from a pair that are not both C, in which case compare goes
// on to the next class.
template <class C>
bool compareAs(const WCmlNode *a, const WCmlNode *b, bool &matched)
{
    const C *ca = dynamic_cast<const C *>(a);
    const C *cb = dynamic_cast<const C *>(b);
    if (ca && cb) {
        matched = true;
        return *ca == *cb;
    }
    return false;
}
} // namespace

// The first class in this order that both nodes share decides. A WCmlLink and a WCmlImg meet at
// WCmlContentElement, whose virtual operator casts to the concrete class and returns false.
bool WCmlNode::compare(const WCmlNode *other) const
{
    if (!other)
        return false;
    bool matched = false;
    bool result = compareAs<WCml>(this, other, matched);
    if (!matched) result = compareAs<WCmlBody>(this, other, matched);
    if (!matched) result = compareAs<WCmlBodyElement>(this, other, matched);
    if (!matched) result = compareAs<WCmlCAlt>(this, other, matched);
    if (!matched) result = compareAs<WCmlCC>(this, other, matched);
    if (!matched) result = compareAs<WCmlControlElement>(this, other, matched);
    if (!matched) result = compareAs<WCmlCS>(this, other, matched);
    if (!matched) result = compareAs<WCmlForm>(this, other, matched);
    if (!matched) result = compareAs<WCmlHead>(this, other, matched);
    if (!matched) result = compareAs<WCmlImagearea>(this, other, matched);
    if (!matched) result = compareAs<WCmlSymbol>(this, other, matched);
    // Content elements and image maps have equality operators of their own;
    // without these two, two equal words would compare unequal.
    if (!matched) result = compareAs<WCmlContentElement>(this, other, matched);
    if (!matched) result = compareAs<WCmlImagemap>(this, other, matched);
    return matched && result;
}

// The class name goes in ahead of the fields, so nodes of two classes with the same field values
// feed different bytes. With recursive set, the children follow depth first.
void WCmlNode::saveHashData(WHashGenerator &generator, bool ignorePreferred, bool recursive, bool exactText) const
{
    const char *name = className();
    generator.addBytes(name, int(std::strlen(name)));
    saveHashData(generator, ignorePreferred, exactText);
    if (recursive) {
        WCmlNodeListConstReference children;
        getChildNodes(children);
        for (const WCmlNode *child : std::as_const(children))
            child->saveHashData(generator, ignorePreferred, true, exactText);
    }
}

quint32 WCmlNode::computeHash(bool recursive, WGenericHash::HashAlgorithm algorithm, bool ignorePreferred,
                              bool exactText) const
{
    WHashGenerator generator(algorithm);
    saveHashData(generator, ignorePreferred, recursive, exactText);
    return generator.value();
}

quint64 WCmlNode::computeWideHash(bool ignorePreferred, bool exactText) const
{
    WHashGenerator generator = WHashGenerator::wide();
    saveHashData(generator, ignorePreferred, true, exactText);
    return generator.wideValue();
}

// The reference points into this node's hash cache, so it must not be kept past dropHashes or an
// assignment to the node.
const WHash<WCmlNode> &WCmlNode::nodeHash(bool ignorePreferred) const
{
    Hashes &cached = hashes();
    WHash<WCmlNode> &hash = ignorePreferred ? cached.nodeIgnoringPreference : cached.node;
    if (!hash.isComputed())
        WCmlNodeHashManager::mgr()->hashNode(this, ignorePreferred, hash);
    return hash;
}

const WHash<QList<unsigned int>> &WCmlNode::subtreeHash(bool ignorePreferred) const
{
    Hashes &cached = hashes();
    WHash<QList<unsigned int>> &hash = ignorePreferred ? cached.subtreeIgnoringPreference : cached.subtree;
    if (hash.isComputed())
        return hash;
    QList<unsigned int> &values = ignorePreferred ? cached.subtreeValuesIgnoringPreference : cached.subtreeValues;
    values.clear();
    // A node with two children gives three values: its own node hash, then the two subtree hashes.
    // The list stays in the cache because the hash is given its address.
    values.append(nodeHash(ignorePreferred).value());
    WCmlNodeListConstReference children;
    getChildNodes(children);
    for (const WCmlNode *child : std::as_const(children))
        values.append(child->subtreeHash(ignorePreferred).value());
    // For a WCmlCAlt one more value records whether it is preferred, so flipping that changes the
    // list unless preference is ignored.
    if (!ignorePreferred) {
        if (const WCmlCAlt *alt = dynamic_cast<const WCmlCAlt *>(this))
            values.append(alt->preferred() ? 0xDECAFBADu : 0xBA5EBA11u);
    }
    WCmlNodeHashManager::mgr()->hashSubtree(&values, hash);
    return hash;
}

void WCmlNode::clearSubtreeHash()
{
    // Called for every change of a tree being built: a node already clear
    // costs only the test.
    for (WCmlNode *node = this; node; node = node->m_parent) {
        node->m_wideHashKept = false;
        node->m_textKept = false;
        Hashes *cached = node->m_hashes.get();
        // A node without a cache does not end the walk: after dropHashes on a subtree, the nodes
        // above it may still hold hashes.
        if (!cached)
            continue;
        cached->subtreeValues.clear();
        cached->subtreeValuesIgnoringPreference.clear();
        if (!cached->subtree.isClear())
            cached->subtree.reset();
        if (!cached->subtreeIgnoringPreference.isClear())
            cached->subtreeIgnoringPreference.reset();
    }
}

// Frees the caches of this subtree without treating its data as changed; the next request computes
// them again. Nodes above keep theirs.
void WCmlNode::dropHashes() const
{
    m_hashes.reset();
    WCmlNodeListConstReference children;
    getChildNodes(children);
    for (const WCmlNode *child : std::as_const(children))
        child->dropHashes();
}

// Sets the links below this node and leaves its own parent alone. With a wrong link,
// clearSubtreeHash would miss an ancestor and leave an outdated hash there.
void WCmlNode::fixParents()
{
    WCmlNodeListConstReference children;
    getChildNodes(children);
    for (const WCmlNode *child : std::as_const(children)) {
        WCmlNode *c = const_cast<WCmlNode *>(child);
        c->setParentNode(this);
        c->fixParents();
    }
}

QList<const WCmlNode *> WCmlNode::childNodes() const
{
    WCmlNodeListConstReference children;
    getChildNodes(children);
    return children;
}
