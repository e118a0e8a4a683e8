#pragma once
#include "CMetaData.h"

#include <QByteArray>
#include <QRectF>

class QPainter;

// Plays the records of a Windows metafile (placeable or plain) onto a
// QPainter into a target rectangle, recolouring pens and brushes through
// the skin tones and the colour list and giving black pens the width of
// the picture's line-width class.
class CWmfPlayer
{
public:
    CWmfPlayer(const QByteArray& data, CMetaData& block);
    bool Play(QPainter& painter, const QRectF& target);
    QString Error() const { return m_error; }

private:
    const QByteArray& m_data;
    CMetaData& m_block;
    QString m_error;
};
