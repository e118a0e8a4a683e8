#pragma once

// What a picword's sources share. For those sources only.

class WDrawable;

namespace picwordparts {

// Width of a drawable scaled to the height h, its aspect kept; 0 for a
// drawable not measured yet.
int scaledWidth(const WDrawable* d, int h);

} // namespace picwordparts
