#include "WText.h"

#include <QGuiApplication>
#include <QPalette>

#include "WDrawableBufferCache.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableWidget.h"
#include "WPicword.h"
#include "WPicwordInternals.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

namespace {
WDrawable* createWText(QObject* parent) { return new WText(parent); }
const bool registeredWText = WDrawableFactory::instance().registerDrawable(QStringLiteral("WText"), createWText);

int trailingSpaceStart(const QString& text)
{
    int end = int(text.size());
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end;
}

// What a run of text in a font measures. A document says the same words
// in the same fonts over and over, and shaping a word again for each
// picword made (a paragraph coming onto a page, a document opened) cost
// more than the rest of making its text.
struct Measured
{
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int width = 0;
    int widthLessSpace = 0;
};

struct MeasureKey
{
    QFont font;
    QString text;
    bool operator==(const MeasureKey& other) const { return text == other.text && font == other.font; }
};

size_t qHash(const MeasureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font);
}

Measured measureText(const QFont& font, const QString& text)
{
    // One table a thread; it is emptied when it grows large rather than
    // kept in order of use.
    thread_local QHash<MeasureKey, Measured> known;
    MeasureKey key{font, text};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const QFontMetrics fm(font);
    Measured m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = fm.height();
    m.width = fm.horizontalAdvance(text);
    const int keep = trailingSpaceStart(text);
    m.widthLessSpace = keep == text.size() ? m.width : fm.horizontalAdvance(text.left(keep));
    if (known.size() >= 20000)
        known.clear();
    known.insert(std::move(key), m);
    return m;
}
// The font of a run in these settings, shared with every other run in
// them: a font made for each run kept a font's private data for every
// word shown, and the measures above kept it for thousands of runs gone.
// (Faces are told apart as written: a face in other letter cases is a
// font of its own, as it was when each run made its own.)
struct FontKey
{
    QString face;
    int size = 0;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontKey& other) const
    {
        return size == other.size && weight == other.weight && italic == other.italic
               && underline == other.underline && face == other.face;
    }
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.face, key.size, int(key.weight), key.italic, key.underline);
}

QFont sharedFont(const WTextFormattingInfo& format)
{
    // Weights are kept on the old 0..99 scale (50 normal, 75 bold).
    FontKey key{format.face, qMax(1, format.size),
                format.weight >= 63   ? QFont::Bold
                : format.weight <= 37 ? QFont::Light
                                      : QFont::Normal,
                format.italic, format.underline};
    // One table a thread, as the measures; a document uses a few fonts.
    thread_local QHash<FontKey, QFont> fonts;
    if (const auto it = fonts.constFind(key); it != fonts.constEnd())
        return *it;
    QFont font(key.face);
    font.setPixelSize(key.size);
    font.setWeight(key.weight);
    font.setItalic(key.italic);
    font.setUnderline(key.underline);
    if (fonts.size() >= 256)
        fonts.clear();
    fonts.insert(std::move(key), font);
    return font;
}
} // namespace

namespace picwordparts {

void runFontMeasures(const WTextFormattingInfo& format, int& ascent, int& height)
{
    const Measured m = measureText(sharedFont(format), QString());
    ascent = m.ascent;
    height = m.height;
}

} // namespace picwordparts

WText::WText(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWText)
    setScaleMode(ScaleFull);
    createFont();
}

WText::WText(QObject* parent, const QString& face, int size, int weight, bool italic, bool underline,
             const QColor& colour, bool shadow)
    : WDrawable(parent)
{
    setScaleMode(ScaleFull);
    m_format = WTextFormattingInfo(face, size, weight, italic, underline, shadow, colour);
    createFont();
}

void WText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    measure();
    damage(false);
    emit contentsChanged();
}

void WText::setFont(const QString& face, int size, const QColor& colour, int weight, bool italic, bool underline,
                    bool shadow)
{
    setFormatting(WTextFormattingInfo(face, size, weight, italic, underline, shadow, colour));
}

void WText::setFormatting(const WTextFormattingInfo& format)
{
    m_format = format;
    createFont();
    damage(false);
    emit contentsChanged();
}

void WText::createFont()
{
    m_font = sharedFont(m_format);
    measure();
}

void WText::measure()
{
    const Measured m = measureText(m_font, m_text);
    m_ascent = m.ascent;
    m_descent = m.descent;
    m_height = m.height;
    m_width = m.width;
    m_widthLessSpace = m.widthLessSpace;
}

bool WText::fontSame(const WText* other) const { return other && m_format == other->m_format; }

QSize WText::contentsSize() const { return QSize(m_width + m_indentHang + m_bulletHang, m_height); }

QSize WText::contentsSizeLessSpace() const
{
    return QSize(m_widthLessSpace + m_indentHang + m_bulletHang, m_height);
}

int WText::widthSpecial() const
{
    // Without spaces before it, the text less its trailing spaces is what
    // was measured with it (a line's last word is asked at every layout
    // of its line).
    if (m_text.isEmpty() || !m_text.front().isSpace())
        return m_widthLessSpace;
    const QString trimmed = m_text.trimmed();
    return trimmed.size() == m_text.size() ? m_width : QFontMetrics(m_font).horizontalAdvance(trimmed);
}

void WText::setTextIndentHang(int indent)
{
    if (indent == m_indentHang)
        return;
    m_indentHang = indent;
    damage(false);
}

void WText::setBulletHang(int hang)
{
    hang = qMax(0, hang);
    if (hang == m_bulletHang)
        return;
    m_bulletHang = hang;
    damage(false);
}

void WText::setSpellError(bool on)
{
    if (on == m_spellError)
        return;
    m_spellError = on;
    damage(false);
}

int WText::xOfIndex(int index) const
{
    index = qBound(0, index, length());
    if (index == length())
        return m_indentHang + m_bulletHang + m_width;
    return m_indentHang + m_bulletHang + QFontMetrics(m_font).horizontalAdvance(m_text.left(index));
}

int WText::getIndexFromPos(const QPoint& point) const
{
    // Walks the boundaries once, measuring as it goes.
    const QFontMetrics fm(m_font);
    int x = m_indentHang + m_bulletHang;
    for (int i = 0; i < m_text.size(); ++i) {
        const int w = fm.horizontalAdvance(m_text.at(i));
        if (point.x() < x + w / 2)
            return i;
        x += w;
    }
    // The cursor never stands behind a run's closing space: that place is
    // the next word's start, which may lie on the next line.
    if (m_text.endsWith(QLatin1Char(' ')))
        return length() - 1;
    return length();
}

void WText::drawContents(QPainter& painter)
{
    if (m_bulletHang > 0) {
        // The bullet: a round dot in the text's colour, centred in the
        // first half of its room, standing on the text's line.
        const qreal radius = qMax<qreal>(1.0, m_ascent / 7.0);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_format.colour);
        painter.drawEllipse(QPointF(m_bulletHang / 4.0, m_ascent * 0.62), radius, radius);
        painter.restore();
    }
    if (m_text.isEmpty())
        return;
    const int lead = m_indentHang + m_bulletHang;
    const bool printing = painter.device() && painter.device()->devType() == QInternal::Printer;
    if (spellMarkShown(printing))
        painter.fillRect(QRect(lead, 0, m_widthLessSpace, m_height), QColor(255, 190, 190));
    // The highlighted characters on the system's selection colour; never on
    // paper.
    int from = 0;
    int to = 0;
    if (!printing && WDrawableServices::current().highlightedSpan(this, from, to)) {
        const int x0 = xOfIndex(from);
        const int x1 = xOfIndex(to);
        painter.fillRect(QRect(x0, 0, qMax(1, x1 - x0), m_height), QGuiApplication::palette().highlight());
    }
    painter.setFont(m_font);
    if (m_format.shadow) {
        painter.setPen(QColor(128, 128, 128));
        const int d = qMax(1, m_format.size / 20);
        painter.drawText(QPoint(lead + d, m_ascent + d), m_text);
    }
    painter.setPen(m_format.colour);
    painter.drawText(QPoint(lead, m_ascent), m_text);
}

QByteArray WText::sharedBufferLook() const
{
    // Everything drawContents() paints from on a buffer (never a printer).
    // The font is made from the formatting alone (sharedFont), so the
    // formatting stands for it; the measures follow from font and text.
    int from = 0;
    int to = 0;
    const bool highlighted = !m_text.isEmpty() && WDrawableServices::current().highlightedSpan(this, from, to);
    QColor highlight;
    if (highlighted) {
        const QBrush brush = QGuiApplication::palette().highlight();
        // A patterned or gradient brush is more than a colour: such a run
        // keeps its own buffer.
        if (brush.style() != Qt::SolidPattern)
            return {};
        highlight = brush.color();
    }
    QByteArray look;
    look.reserve(64 + 2 * int(m_format.face.size() + m_text.size()));
    const auto put = [&look](auto value) { look.append(reinterpret_cast<const char*>(&value), sizeof value); };
    look.append(WDrawableBufferCache::runLookMark);
    put(qint32(m_format.size));
    put(qint32(m_format.weight));
    put(qint32(m_indentHang));
    put(qint32(m_bulletHang));
    put(quint8(m_format.italic));
    put(quint8(m_format.underline));
    put(quint8(m_format.shadow));
    put(quint8(!m_text.isEmpty() && spellMarkShown(false)));
    put(quint8(m_format.colour.isValid()));
    put(quint64(m_format.colour.rgba64()));
    put(quint8(highlighted));
    if (highlighted) {
        put(qint32(xOfIndex(from)));
        put(qint32(xOfIndex(to)));
        put(quint64(highlight.rgba64()));
    }
    // Lengths first, so that face and text cannot run into each other.
    put(qint32(m_format.face.size()));
    put(qint32(m_text.size()));
    look.append(reinterpret_cast<const char*>(m_format.face.constData()), m_format.face.size() * 2);
    look.append(reinterpret_cast<const char*>(m_text.constData()), m_text.size() * 2);
    return look;
}

bool WText::spellMarkShown(bool printing) const
{
    if (!m_spellError)
        return false;
    const WPicword* picword = nullptr;
    for (QObject* o = parent(); o && !picword; o = o->parent())
        picword = qobject_cast<const WPicword*>(o);
    if (picword && !picword->showError())
        return false;
    const WDrawableServices& services = WDrawableServices::current();
    if (!services.showSpellErrors())
        return false;
    if (printing)
        return false;
    // Stages show finished text to the people using the environment.
    const QWidget* widget = picword ? picword->parentWidget() : nullptr;
    return services.designMode() || !widget || !widget->inherits("WStage");
}

void WText::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WText*>(source)) {
        m_text = other->m_text;
        m_format = other->m_format;
        m_indentHang = other->m_indentHang;
        m_bulletHang = other->m_bulletHang;
        m_spellError = other->m_spellError;
        createFont();
    }
}

#include "moc_WText.cpp"
