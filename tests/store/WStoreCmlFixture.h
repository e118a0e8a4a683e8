#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "WCml.h"

class WCmlContentElement;
class WDocumentCmlStore;

// Small documents for a store, and views of the document a store holds,
// shared by the store's tests.
namespace WStoreCmlFixture {

// n paragraphs of one sentence, each of one empty word.
WCml emptyParagraphs(int n);
// One paragraph of plain words, each with one concept code named after it.
WCml colourWords(const QStringList& words);

// An element of a paragraph: its text (an alternative list's is its
// preferred alternative's), its node and its place among all the
// document's elements.
struct Element
{
    QString text;
    QUuid id;
    int flat = -1;
};

QList<Element> elementsOf(const WDocumentCmlStore& store, int p);
// The text without its white space.
QString squeezed(const QString& text);
// The squeezed text of paragraph p's elements.
QString paragraphText(const WDocumentCmlStore& store, int p);
// Element e of sentence s of paragraph p.
const WCmlContentElement* elementAt(const WDocumentCmlStore& store, int p, int s, int e);

} // namespace WStoreCmlFixture
