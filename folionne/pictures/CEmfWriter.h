#pragma once
#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

class CEmfPaintEngine;

// A paint device that records what is painted on it as an enhanced
// metafile: pens and brushes as GDI objects, filled shapes as
// poly-polygons and lines as polylines, in logical units of 0.01 mm (the
// device's size is the frame), with the window-to-viewport mapping onto the
// reference device's pixels. The suite's own EMF reader reads the result.
class CEmfWriter : public QPaintDevice
{
public:
    // frame in 0.01 mm; drawing the size in reference-device pixels;
    // description the creating program and the picture's name.
    CEmfWriter(const QSize& frame, const QSize& drawing, const QString& program, const QString& name);
    ~CEmfWriter() override;

    QPaintEngine* paintEngine() const override;
    // The file's bytes, once painting has ended.
    QByteArray Bytes() const;

    // The reference device: a screen of 96 pixels per inch.
    static constexpr int DevicePixelsX = 1024;
    static constexpr int DevicePixelsY = 768;
    static constexpr int DeviceMillimetresX = 271;
    static constexpr int DeviceMillimetresY = 203;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_frame;
    QSize m_drawing;
    QString m_program;
    QString m_name;
    std::unique_ptr<CEmfPaintEngine> m_engine;
};
