#pragma once
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QtGlobal>

class QPicture;

// The recorded commands of a Qt picture, read from and written back to its
// data. Qt 6 keeps picture playback private, so the recolouring picture and
// the SVG writer walk the commands themselves. The layout is Qt 6.4's
// picture format: a "QPIC" tag, a checksum, the format version, a begin
// record with the bounding rectangle and the record count, then records of
// a command number, a length and the parameters in a data stream of the
// format's version. Every length is checked against the data.
class WPictureCommands
{
public:
    enum Command : quint8 {
        DrawPoint = 1,
        DrawLine = 4,
        DrawRect = 5,
        DrawRoundRect = 6,
        DrawEllipse = 7,
        DrawPolyline = 12,
        DrawPolygon = 13,
        DrawPath = 25,
        Begin = 30,
        End = 31,
        SetBkColor = 40,
        SetPen = 46,
        SetBrush = 47,
    };
    struct Record {
        quint8 command = 0;
        QByteArray parameters;
    };

    // False for a picture whose data is empty or damaged.
    bool parse(const QPicture& picture);
    // The picture made of these records, with a fresh checksum.
    QPicture build() const;

    int streamVersion() const { return m_major == 4 ? 3 : m_major; }
    QRect boundingRect() const { return m_boundingRect; }
    QList<Record> records;

private:
    quint16 m_major = 0;
    quint16 m_minor = 0;
    QRect m_boundingRect;
};
