#pragma once
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

// Builds enhanced and placeable Windows metafiles record by record, so that
// tests (and the fuzz programs' seeds) can make exactly the drawing they
// check: pens, brushes, stock objects, shapes, unknown records.
class WMetafileFixture
{
public:
    // ---- EMF: a frame in 0.01 mm; records are added, then bytes() closes
    // the file with an end record and fills in the header.
    class Emf
    {
    public:
        explicit Emf(const QRect& frame);
        Emf& createPen(quint32 handle, quint32 style, qint32 width, quint32 colorRef);
        Emf& extCreatePen(quint32 handle, quint32 style, quint32 width, quint32 colorRef);
        Emf& createBrush(quint32 handle, quint32 style, quint32 colorRef);
        Emf& select(quint32 handle);
        Emf& rectangle(const QRect& box);
        Emf& ellipse(const QRect& box);
        Emf& moveTo(const QPoint& p);
        Emf& lineTo(const QPoint& p);
        Emf& polygon16(const QList<QPoint>& points);
        Emf& polyline16(const QList<QPoint>& points);
        Emf& polyPolygon16(const QList<QList<QPoint>>& polygons);
        Emf& setBkMode(quint32 mode);
        // Any record, for record kinds the reader passes over.
        Emf& raw(quint32 type, const QByteArray& parameters);
        // The whole file; the record count includes the header and the end.
        QByteArray bytes(qint64 recordCountOverride = -1) const;

    private:
        QRect m_frame;
        QByteArray m_records;
        quint32 m_count = 0;
    };

    // ---- WMF: a placeable metafile with a bounding box in its units.
    class Wmf
    {
    public:
        explicit Wmf(const QRect& box);
        Wmf& createPen(quint16 style, quint16 width, quint32 colorRef);
        Wmf& createBrush(quint16 style, quint32 colorRef);
        Wmf& createFont();
        Wmf& select(quint16 index);
        Wmf& deleteObject(quint16 index);
        Wmf& rectangle(const QRect& box);
        Wmf& ellipse(const QRect& box);
        Wmf& polygon(const QList<QPoint>& points);
        Wmf& polyline(const QList<QPoint>& points);
        Wmf& polyPolygon(const QList<QList<QPoint>>& polygons);
        Wmf& setWindowExt(quint16 height, quint16 width);
        Wmf& raw(quint16 function, const QByteArray& parameters);
        QByteArray bytes() const;

    private:
        QRect m_box;
        QByteArray m_records;
    };

    static quint32 rgb(int r, int g, int b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }
};
