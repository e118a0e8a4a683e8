#pragma once

// What a drawable's sources share. For those sources only.

#include <QList>
#include <QPointer>

class WDrawable;

namespace drawables {

// Removes every entry of the drawable from a guarded list. A drawable is
// entered once, and lists are mostly emptied from one end (a paragraph's
// end deletes its words first to last): an entry at an end goes without a
// walk of the list, which made deleting a paragraph of n words cost n
// squared. An entry near the end (a word made in its paragraph, then put
// into the place made for it after it) is found from there, not by a walk
// of the whole list: each word pasted into a long paragraph walked it.
void removeEntries(QList<QPointer<WDrawable>>& list, const WDrawable* d);

} // namespace drawables
