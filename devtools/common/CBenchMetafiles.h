#pragma once
// What the page-layout program's benchmarks share: the median of a run's
// times, and symbol metafiles made from the shipped SVG pictures through the
// program's own EMF writer. Header-only: each benchmark is one program.
#include "CEmfWriter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace nsBench {

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// count metafiles in out, made from the SVG pictures of svgFolder; when
// there are not enough, simple drawn ones fill the rest. creator is written
// into each file's header.
inline QStringList makeMetafiles(const QString& svgFolder, const QString& out, int count, const QString& creator)
{
    QStringList made;
    const QStringList svgs = QDir(svgFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& name : svgs) {
        if (made.size() >= count)
            break;
        QSvgRenderer renderer(svgFolder + QLatin1Char('/') + name);
        if (!renderer.isValid())
            continue;
        CEmfWriter writer(QSize(2400, 2400), QSize(90, 90), creator, name);
        {
            QPainter painter(&writer);
            renderer.render(&painter, QRectF(0, 0, 2400, 2400));
        }
        const QString path = out + QLatin1Char('/') + QString(name).replace(QStringLiteral(".svg"), QStringLiteral(".emf"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly) && f.write(writer.Bytes()) > 0)
            made << path;
    }
    for (int i = int(made.size()); i < count; ++i) {
        CEmfWriter writer(QSize(2400, 2400), QSize(90, 90), creator, QString::number(i));
        {
            QPainter painter(&writer);
            painter.setPen(QPen(Qt::black, 40));
            painter.setBrush(QColor(246, 227, 217));
            painter.drawEllipse(QRectF(200, 200, 2000, 2000));
            painter.drawLine(QPointF(600, 900), QPointF(1800, 900 + i));
        }
        const QString path = out + QStringLiteral("/drawn%1.emf").arg(i);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(writer.Bytes());
        made << path;
    }
    return made;
}

} // namespace nsBench
