#pragma once

// What a picword's sources share. For those sources only.

class WDrawable;
class WTextFormattingInfo;

namespace picwordparts {

// Width of a drawable scaled to the height h, its aspect kept; 0 for a
// drawable not measured yet.
int scaledWidth(const WDrawable* d, int h);

// The font ascent and height a run in these settings measures (WText),
// without making the run.
void runFontMeasures(const WTextFormattingInfo& format, int& ascent, int& height);

} // namespace picwordparts
