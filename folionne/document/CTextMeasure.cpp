/*
 * Measures text for the document by turning a CLogFont into a QFont and asking Qt for its metrics.
 * The three measuring methods go through metricsFor, which builds the metrics for a font once and
 * keeps them in a map shared by the whole process. Results are rounded to whole twips.
 */
#include "CTextMeasure.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>

#include <cmath>
#include <memory>

namespace {

struct MetricsCache {
    QMutex mutex;
    QHash<QString, std::shared_ptr<QFontMetricsF>> metrics;
};

MetricsCache& cache()
{
    static MetricsCache c;
    return c;
}

QString cacheKey(const CLogFont& f)
{
    // Has to name every CLogFont field that FontFor reads; a field left out would let two
    // different fonts share one set of metrics.
    return f.lfFaceName + QLatin1Char('|') + QString::number(f.lfHeight) + QLatin1Char('|')
           + QString::number(f.lfWeight) + QLatin1Char('|') + QString::number(f.lfItalic)
           + QString::number(f.lfUnderline) + QString::number(f.lfStrikeOut);
}

std::shared_ptr<QFontMetricsF> metricsFor(const CLogFont& font)
{
    const QString key = cacheKey(font);
    // Held for the lookup and the insertion alike, so two threads cannot change the map at once.
    QMutexLocker lock(&cache().mutex);
    auto it = cache().metrics.constFind(key);
    if (it != cache().metrics.constEnd())
        return it.value();
    auto m = std::make_shared<QFontMetricsF>(CTextMeasure::FontFor(font));
    // The map is emptied whole when a new font finds more than 512 entries; shared pointers
    // already handed out keep their metrics alive.
    if (cache().metrics.size() > 512)
        cache().metrics.clear();
    cache().metrics.insert(key, m);
    return m;
}

} // namespace

QString CTextMeasure::FamilyFor(const QString& windowsFace)
{
    const QString f = windowsFace.toLower();
    if (f == QLatin1String("arial") || f == QLatin1String("helvetica") || f == QLatin1String("ms sans serif"))
        return QStringLiteral("Liberation Sans");
    if (f == QLatin1String("times new roman") || f == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("courier new") || f == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    if (f == QLatin1String("comic sans ms"))
        return QStringLiteral("Comic Neue");
    if (f.isEmpty())
        return QStringLiteral("Liberation Sans");
    return windowsFace;
}

QFont CTextMeasure::FontFor(const CLogFont& font)
{
    QFont f(FamilyFor(font.lfFaceName));
    // The sign of the height is dropped, so -200 and 200 both give 200 pixels; a height of 0
    // becomes 240, which is 12 points.
    f.setPixelSize(qMax(1, std::abs(font.lfHeight == 0 ? 240 : font.lfHeight)));
    f.setWeight(font.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.lfItalic != 0);
    f.setUnderline(font.lfUnderline != 0);
    f.setStrikeOut(font.lfStrikeOut != 0);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

int CTextMeasure::TextWidth(const CLogFont& font, const QString& text)
{
    return int(std::lround(metricsFor(font)->horizontalAdvance(text)));
}

int CTextMeasure::TextHeight(const CLogFont& font, const QString&)
{
    return int(std::lround(metricsFor(font)->height()));
}

int CTextMeasure::Ascent(const CLogFont& font)
{
    return int(std::lround(metricsFor(font)->ascent()));
}
