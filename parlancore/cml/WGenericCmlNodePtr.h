#ifndef WGENERICCMLNODEPTR_H
#define WGENERICCMLNODEPTR_H

class WCmlNode;

// A guard pointer to a CML node: reads null once the node is destroyed.
class WGenericCmlNodePtr
{
public:
    WGenericCmlNodePtr(const WCmlNode *node = nullptr);
    WGenericCmlNodePtr(const WGenericCmlNodePtr &other);
    WGenericCmlNodePtr &operator=(const WGenericCmlNodePtr &other);
    virtual ~WGenericCmlNodePtr();

    WCmlNode *node() const { return const_cast<WCmlNode *>(m_node); }
    bool isNull() const { return m_node == nullptr; }
    void setNode(const WCmlNode *node);

    // Called by the node's destructor.
    void nodeDestroyed() { m_node = nullptr; }

private:
    const WCmlNode *m_node = nullptr;
};

// The typed guard of word maps, alternative lists and content elements.
template <class T>
class WCmlNodePtr : public WGenericCmlNodePtr
{
public:
    WCmlNodePtr(T *node = nullptr) : WGenericCmlNodePtr(node) {}
    T *data() const { return static_cast<T *>(node()); }
    T *operator->() const { return data(); }
    T &operator*() const { return *data(); }
    operator T *() const { return data(); }
};

#endif
