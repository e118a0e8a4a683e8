#pragma once

// What a paragraph's sources share. For those sources only.

#include <QList>
#include <QPointer>
#include <QRect>

class WPicword;

namespace paragraphparts {

// A picword measures its contents in units of its own; a paragraph lays
// them out at this scale.
inline constexpr double toDrawable = 0.08;

inline bool emptyRect(const QRect& r) { return r.left() > r.right() || r.top() > r.bottom(); }

// The hanging indent of bullets and indents follows the first picword's
// text; a paragraph without picwords keeps the one it had.
int hangOfFirstPicword(const QList<QPointer<WPicword>>& picwords, int kept);

} // namespace paragraphparts
