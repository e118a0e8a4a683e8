#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QXmlDefaultHandler>

#include "WCmlChildObjectList.h"
#include "WCmlForm.h"

// Collects from an (X)HTML page what symbolisation needs: the body's text as
// paragraphs, and beside it, by text position, where bold and italic start
// and stop, where links start and stop, after which paragraphs rules stand,
// the title and the forms. A position is the length of the paragraph's
// text so far with its white space collapsed (QString::simplified).
class WHtmlParseContentHandler : public QXmlDefaultHandler
{
public:
    enum MarkupState { Bold = 1, Italic = 2 };
    using Markup = QPair<int, int>;   // position, markup state
    using LinkMark = QPair<int, QString>; // position, target (empty ends a link)

    explicit WHtmlParseContentHandler(bool noBodyTag);
    ~WHtmlParseContentHandler() override;

    bool startDocument() override;
    bool endDocument() override;
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;
    bool characters(const QString& ch) override;
    bool warning(const QXmlParseException& exception) override;
    // Accepted (the reading goes on), but the first is kept as the reason
    // when the reading fails in the end.
    bool error(const QXmlParseException& exception) override;
    bool fatalError(const QXmlParseException& exception) override;
    QString errorString() const override { return m_error; }

    const QStringList& paragraphs() const { return m_paragraphs; }
    const QList<QList<Markup>>& markupLists() const { return m_markups; }
    const QList<QList<LinkMark>>& linkLists() const { return m_links; }
    const QList<int>& ruleParagraphs() const { return m_rules; }
    const WCmlChildObjectList<WCmlForm>& forms() const { return m_forms; }
    QString title() const { return m_title; }

private:
    void startNewPara();
    void appendText(const QString& text);
    int position() const { return m_collapsedLength; }
    bool collecting() const { return m_inBody && !m_inTextarea && m_skipDepth == 0; }

    QStringList m_paragraphs;
    QList<QList<Markup>> m_markups;
    QList<QList<LinkMark>> m_links;
    QList<int> m_rules;
    WCmlChildObjectList<WCmlForm> m_forms;
    int m_currentForm = -1;
    QString m_title;
    bool m_inBody = false;
    bool m_initialInBody = false;
    bool m_inTitle = false;
    bool m_inTextarea = false;
    bool m_heading = false;
    int m_markupState = 0;
    int m_currentPara = -1;
    QString m_error;
    // Scripts and styles are code, not text to symbolise.
    int m_skipDepth = 0;
    // The current paragraph's length once simplified, kept as text arrives
    // so that taking a position costs nothing.
    int m_collapsedLength = 0;
    bool m_pendingSpace = false;
};
