#pragma once
#include <QString>

class WDrawable;

// Drawable trees to save: a desktop of pages with shapes of varied sizes
// and colours on it.
namespace WArchiveFixture {
// A desktop with `pages` pages and `shapesPerPage` shapes for each.
WDrawable* makeDocument(int pages, int shapesPerPage, int seed);
// The XML form of a drawable tree, for comparing trees.
QString xmlForm(const WDrawable& drawable);
} // namespace WArchiveFixture
