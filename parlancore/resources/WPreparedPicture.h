#pragma once
#include <QtGlobal>
#include <memory>

class QPainter;
class QPicture;

// A picture's drawing kept as the painter calls its playback makes, so that
// drawing it again costs no reading of the recorded commands. Made by
// playing the picture once onto a recorder from a painter's state; drawn
// into a painter in that same state (as suits() tells), it paints exactly
// what QPainter::drawPicture(0, 0, picture) paints there.
//
// Pictures whose playback does what the recorder does not keep (text,
// images, clipping, brushes other than plain colours) give an invalid
// form: they are drawn as pictures still.
class WPreparedPicture
{
public:
    // The picture played from the painter's present state; one that
    // drawsInto() refuses gives an invalid form.
    WPreparedPicture(const QPicture& picture, const QPainter& from);
    ~WPreparedPicture();
    WPreparedPicture(const WPreparedPicture&) = delete;
    WPreparedPicture& operator=(const WPreparedPicture&) = delete;

    // Whether forms are drawn into the painter's device at all: only into
    // pixels painted by Qt's own raster engine (recorders and printers get
    // the picture), at the resolution a picture plays at unscaled.
    static bool drawsInto(const QPainter& painter);
    // False when the picture holds something the form does not keep.
    bool isValid() const;
    // Whether drawing into the painter now paints what the picture would:
    // the form is valid, drawsInto() takes the painter and the painter is
    // in the state the form was made from (the transformation and clip
    // aside, which may be any).
    bool suits(const QPainter& painter) const;
    // Paints the picture at the painter's origin, as drawPicture(0, 0, ...)
    // would; the painter's state is as it was afterwards.
    void draw(QPainter& painter) const;
    // The bytes the form holds, roughly.
    qsizetype cost() const;

    // What the form holds, known to its source only.
    struct Data;

private:
    std::unique_ptr<Data> d;
};
