#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QXmlDefaultHandler>

// Builds the simplified form of a tidied XHTML page as a DOM document: a
// fixed set of elements and attributes is kept, block containers become
// paragraphs, scripts and styles vanish with their content, tiny images
// (spacers, trackers) are dropped, links are made absolute against the base
// address and only web and mail links are kept. Forms are kept on request;
// plug-in elements never are.
class WHtmlSimplifyContentHandler : public QXmlDefaultHandler
{
public:
    WHtmlSimplifyContentHandler(bool allowForms, bool allowPlugins);
    ~WHtmlSimplifyContentHandler() override;

    bool startDocument() override;
    bool endDocument() override;
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;
    bool characters(const QString& ch) override;
    bool warning(const QXmlParseException& exception) override;
    bool fatalError(const QXmlParseException& exception) override;
    QString errorString() const override { return m_error; }

    void setBaseUrl(const QUrl& url) { m_baseUrl = url; }
    const QDomDocument& document() const { return m_document; }

protected:
    virtual void initializeTables();

private:
    bool isEmptyNode(const QDomNode& node) const;

    QHash<QString, int> m_elements;
    QHash<QString, int> m_attributes; // "element::attribute"
    bool m_allowPlugins = false;
    bool m_allowForms = true;
    int m_skipDepth = 0;
    QDomDocument m_document;
    QDomNode m_current;
    QString m_error;
    QUrl m_baseUrl;
    QList<QDomElement> m_stack;
};
