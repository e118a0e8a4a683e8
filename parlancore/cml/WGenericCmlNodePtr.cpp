/*
 * Keeps guard and node in step: constructors, assignment and destructor go through setNode, which
 * unregisters from the old node before registering with the new one; setting the same node again
 * changes nothing.
 */
#include "WGenericCmlNodePtr.h"

#include "WCmlNode.h"

WGenericCmlNodePtr::WGenericCmlNodePtr(const WCmlNode *node)
{
    setNode(node);
}

WGenericCmlNodePtr::WGenericCmlNodePtr(const WGenericCmlNodePtr &other)
{
    setNode(other.m_node);
}

WGenericCmlNodePtr &WGenericCmlNodePtr::operator=(const WGenericCmlNodePtr &other)
{
    if (this != &other)
        setNode(other.m_node);
    return *this;
}

WGenericCmlNodePtr::~WGenericCmlNodePtr()
{
    setNode(nullptr);
}

void WGenericCmlNodePtr::setNode(const WCmlNode *node)
{
    if (m_node == node)
        return;
    if (m_node)
        m_node->removeGuard(this);
    m_node = node;
    if (m_node)
        m_node->addGuard(this);
}
