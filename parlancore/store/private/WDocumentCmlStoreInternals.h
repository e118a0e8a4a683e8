#pragma once

// What the document CML store's sources share. For those sources only.

#include <QList>

class WCml;
class WCmlBodyElement;
class WCmlContentElement;

namespace cmlstore {

// The content elements of one paragraph in flat order.
void appendParagraphElements(const WCmlBodyElement* element, QList<const WCmlContentElement*>& out);
// How many content elements the paragraphs [from, to) of a document hold.
int countElements(const WCml& document, int from, int to);

} // namespace cmlstore
