#pragma once
#include "CMetaData.h"

#include <QByteArray>
#include <QRectF>

class QPainter;

// Plays the records of an enhanced metafile onto a QPainter, into a target
// rectangle, with the page-layout program's recolouring of pens and
// brushes. The records are checked before anything is drawn.
class CEmfPlayer
{
public:
    CEmfPlayer(const QByteArray& data, CMetaData& block);
    // False when the data is no enhanced metafile or has no frame.
    bool Play(QPainter& painter, const QRectF& target);
    QString Error() const { return m_error; }

private:
    const QByteArray& m_data;
    CMetaData& m_block;
    QString m_error;
};
