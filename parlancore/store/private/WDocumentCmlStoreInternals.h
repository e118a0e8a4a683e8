#pragma once

// What the document CML store's sources share. For those sources only.

#include <QList>
#include <QVector>

class WCml;
class WCmlBodyElement;
class WCmlContentElement;
class WCmlElementFormattingInfo;

namespace cmlstore {

// The content elements of one paragraph in flat order.
void appendParagraphElements(const WCmlBodyElement* element, QList<const WCmlContentElement*>& out);
// How many content elements the paragraphs [from, to) of a document hold.
int countElements(const WCml& document, int from, int to);
// The formatting layer holds a record for every element of the document:
// room for `n` records at `at`, or `n` records taken out there, moves the
// records before that place where they are much fewer than those after it
// (a change near the start of a long document moved every record after
// it), the list growing or shrinking at its front.
void openLayer(QVector<WCmlElementFormattingInfo>& layer, qsizetype at, qsizetype n);
void closeLayer(QVector<WCmlElementFormattingInfo>& layer, qsizetype at, qsizetype n);
// A whole document's layer is made with room for `wanted` records more than
// it holds, and room to grow at both its ends: openLayer grows the layer at
// its front for a change in its first half, and a first paste near the
// start of a long document moved every record into a larger block (5 ms
// at 100 pages, most of it the new block's pages touched).
void reserveLayer(QVector<WCmlElementFormattingInfo>& layer, qsizetype wanted);

} // namespace cmlstore
