#pragma once

#include <QXmlLocator>

struct _xmlSAXLocator;
struct _xmlParserCtxt;

// Line and column of the parse under way, asked of libxml2. Answers 0 while
// no parse has told it where it is.
class QtXmlLocatorImpl : public QXmlLocator
{
public:
    QtXmlLocatorImpl() = default;
    ~QtXmlLocatorImpl() override;

    int columnNumber() const override;
    int lineNumber() const override;

    // Set by the reader when libxml2 hands over its locator; cleared after
    // the parse so that a stale context is never asked.
    void setLocator(const _xmlSAXLocator* locator, _xmlParserCtxt* context);

private:
    const _xmlSAXLocator* m_locator = nullptr;
    _xmlParserCtxt* m_context = nullptr;
};
