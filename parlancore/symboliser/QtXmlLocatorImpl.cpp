/*
 * Passes questions about line and column on to the locator libxml2 supplied, with the parser
 * context it needs, and answers 0 while either of them or the function is missing.
 */
#include "QtXmlLocatorImpl.h"

#include <libxml/parser.h>

QtXmlLocatorImpl::~QtXmlLocatorImpl() = default;

int QtXmlLocatorImpl::columnNumber() const
{
    if (!m_locator || !m_context || !m_locator->getColumnNumber)
        return 0;
    return m_locator->getColumnNumber(m_context);
}

int QtXmlLocatorImpl::lineNumber() const
{
    if (!m_locator || !m_context || !m_locator->getLineNumber)
        return 0;
    return m_locator->getLineNumber(m_context);
}

void QtXmlLocatorImpl::setLocator(const _xmlSAXLocator* locator, _xmlParserCtxt* context)
{
    m_locator = locator;
    m_context = context;
}
