#pragma once
#include <QImage>
#include <QList>
#include <QRectF>

// What the page view tells picture drawing while it prints: which pictures
// the pass draws, whether pictures are only collected for a later pass, and
// the page image raster pictures are composed into. Without one, every
// picture is drawn.
struct CPictureDrawPass {
    // 3 draws every picture; 1 metafiles only; 2 no metafiles, and other
    // pictures are composed into pageImage.
    int drawPass = 3;
    bool inkjetPrint = false;
    bool collectPictureRects = false;
    bool replayingPictures = false;
    QList<QRectF> pictureRects;
    QImage pageImage;
    QString lastCompositeError;
};
