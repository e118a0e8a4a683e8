#ifndef WCMLNODE_H
#define WCMLNODE_H

#include <QDomElement>
#include <QList>
#include <QSet>
#include <QUuid>

#include <memory>

#include "WExplicitUuid.h"
#include "WGenericHash.h"
#include "WHash.h"

class WCmlNode;
class WGenericCmlNodePtr;
class WHashGenerator;

// Read-only list of a node's children.
typedef QList<const WCmlNode *> WCmlNodeListConstReference;

// Base of every CML element: identity, parent link, guard pointers, and the
// cached node and subtree hashes (each in a variant that counts whether an
// alternative is preferred and one that ignores it).
class WCmlNode
{
public:
    virtual ~WCmlNode();

    virtual bool localCompare(const WCmlNode *other, bool ignorePreferred) const = 0;
    virtual bool compareHashData(const WCmlNode *other, bool ignorePreferred) const;
    virtual float nodeWeight() const;
    virtual void getChildNodes(WCmlNodeListConstReference &children) const;
    virtual void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const;
    virtual const char *className() const = 0;
    virtual void clearNodeHash();
    virtual bool toXml(QDomElement &element) const = 0;

    WCmlNode(const WCmlNode &other);
    WCmlNode &operator=(const WCmlNode &other);

    QUuid nodeUuid() const { return m_uuid; }
    void setNodeUuid(const QUuid &uuid) { m_uuid = uuid; }
    bool isProtected() const { return m_protected; }
    void setProtected(bool value) { m_protected = value; }
    WCmlNode *parentNode() const { return m_parent; }
    void setParentNode(WCmlNode *parent) { m_parent = parent; }

    void regenIds(bool force);
    bool compare(const WCmlNode *other) const;
    bool operator==(const WCmlNode &other) const { return compare(&other); }
    bool operator!=(const WCmlNode &other) const { return !compare(&other); }

    quint32 computeHash(bool recursive, WGenericHash::HashAlgorithm algorithm, bool ignorePreferred,
                        bool exactText) const;
    // A 64-bit hash of the whole subtree's data (WHashGenerator::wide),
    // worked out each time, nothing kept (WCmlCS keeps a sentence's).
    quint64 computeWideHash(bool ignorePreferred, bool exactText) const;
    const WHash<WCmlNode> &nodeHash(bool ignorePreferred) const;
    const WHash<QList<unsigned int>> &subtreeHash(bool ignorePreferred) const;
    void clearSubtreeHash();
    // Lets go of the cached hashes of the node and every node below it
    // (they are worked out again when asked): a document kept after a
    // comparison would otherwise hold them for every node.
    void dropHashes() const;
    void fixParents();

    // While one is open on a thread, the nodes copied there take none of
    // the hashes their originals had worked out: a copy kept aside (what
    // an undo puts back) is compared, if ever, as another copy of it.
    class CopyWithoutHashes
    {
    public:
        CopyWithoutHashes();
        ~CopyWithoutHashes();
        CopyWithoutHashes(const CopyWithoutHashes &) = delete;
        CopyWithoutHashes &operator=(const CopyWithoutHashes &) = delete;

    private:
        bool m_was;
    };

    QList<const WCmlNode *> childNodes() const;

    // Guard pointers register themselves here so that they read null once
    // the node is gone.
    void addGuard(WGenericCmlNodePtr *guard) const;
    void removeGuard(WGenericCmlNodePtr *guard) const;

protected:
    WCmlNode();
    void copyNode(const WCmlNode &other);
    bool compareId(const WCmlNode *other) const;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool recursive, bool exactText) const;
    virtual void regenChildIds(bool force) = 0;
    // Whether the wide hash a subclass keeps of its subtree still holds:
    // every change under the node (the same that let its cached hashes
    // go) and every assignment below it clear the mark.
    bool wideHashKept() const { return m_wideHashKept; }
    void markWideHashKept() const { m_wideHashKept = true; }
    // The same for the text a subclass keeps of its subtree.
    bool textKept() const { return m_textKept; }
    void markTextKept() const { m_textKept = true; }

private:
    // The cached hashes, made when first asked for: only a comparison needs
    // them, and a document holds many nodes that none looks at.
    struct Hashes
    {
        WHash<WCmlNode> node;
        WHash<WCmlNode> nodeIgnoringPreference;
        WHash<QList<unsigned int>> subtree;
        WHash<QList<unsigned int>> subtreeIgnoringPreference;
        QList<unsigned int> subtreeValues;
        QList<unsigned int> subtreeValuesIgnoringPreference;
    };
    Hashes &hashes() const;

    // A document holds a node for every word and concept: each member
    // here is paid a few hundred thousand times.
    QUuid m_uuid;
    mutable std::unique_ptr<Hashes> m_hashes;
    WCmlNode *m_parent = nullptr;
    // Few at a time and mostly none: the list is made for the first.
    mutable std::unique_ptr<QList<WGenericCmlNodePtr *>> m_guards;
    // Last: the flags and small numbers a subclass declares first take the
    // bytes after it instead of eight more of their own.
    bool m_protected = false;
    mutable bool m_wideHashKept = false;
    mutable bool m_textKept = false;
};

#endif
