/*
 * Paints a frame's background as a two-colour gradient and carries the settings for it, the end
 * colour, the direction and the on/off switch, through defaults, saved documents and copies. The
 * constructor sets a fallback colour and then reads the stored defaults over it. The gradient
 * starts from the base frame's own background colour, and while it is off the painting is left to
 * the base frame.
 */
#include "WGradientFrame.h"

#include "PellixGuiApp.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlSerializer.h"
#include "WXmlSettings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

WGradientFrame::WGradientFrame(QObject* parent) : WFrame(parent)
{
    m_secondary = QColor(255, 255, 200);
    // The call names the class because a virtual call made in a constructor does not reach a
    // derived class's override.
    WGradientFrame::readDefaults();
}

void WGradientFrame::setBgSecondaryColor(const QColor& c)
{
    m_secondary = c;
    damage(false);
}

void WGradientFrame::setGradientOrientation(Qt::Orientation o)
{
    m_orientation = o;
    damage(false);
}

void WGradientFrame::setUsingGradient(bool on)
{
    m_usingGradient = on;
    damage(false);
}

void WGradientFrame::readDefaults()
{
    WFrame::readDefaults();
    if (!PellixGuiApp::exists())
        return;
    // The first missing key stops the reading; the hard defaults are then written and the keys
    // read once more. If that fails too, the members keep what they hold by then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString v;
        bool ok = readDefault("bgSecondaryColor", v);
        if (ok) m_secondary = WXmlSettings::stringToColor(v);
        ok = ok && readDefault("usingGradient", v);
        if (ok) m_usingGradient = v.toInt() != 0;
        ok = ok && readDefault("gradientOrientation", v);
        if (ok) m_orientation = Qt::Orientation(v.toInt());
        if (ok)
            return;
        writeHardDefaults();
    }
}

bool WGradientFrame::writeDefaults() const
{
    bool ok = WFrame::writeDefaults();
    // The write stands before "&& ok", so one failed key does not keep the later ones from being
    // written.
    ok = writeDefault("bgSecondaryColor", WXmlSettings::colorToString(m_secondary)) && ok;
    ok = writeDefault("usingGradient", m_usingGradient ? QStringLiteral("1") : QStringLiteral("0")) && ok;
    ok = writeDefault("gradientOrientation", QString::number(int(m_orientation))) && ok;
    return ok;
}

void WGradientFrame::writeHardDefaults()
{
    W_TRACER(WLogger::GUI)(WLogger::Warning, "WGradientFrame: writing hard defaults. Check defaults code if this "
                                             "is not first time run.");
    WFrame::writeHardDefaults();
    writeDefault("bgSecondaryColor", WXmlSettings::colorToString(QColor(255, 255, 200, 255)));
    writeDefault("usingGradient", QStringLiteral("0"));
    writeDefault("gradientOrientation", QStringLiteral("2"));
}

void WGradientFrame::drawBackground(QPainter& painter, const QPainterPath& path)
{
    if (!m_usingGradient) {
        WFrame::drawBackground(painter, path);
        return;
    }
    const QSize s = contentsSize();
    // For contents of 200 by 100 the gradient runs from (0, 0) to (0, 100) when vertical, else
    // from (0, 0) to (200, 0).
    QLinearGradient g(QPointF(0, 0), m_orientation == Qt::Vertical ? QPointF(0, s.height()) : QPointF(s.width(), 0));
    g.setColorAt(0, bgColor());
    g.setColorAt(1, m_secondary);
    painter.fillPath(path, QBrush(g));
}

void WGradientFrame::saveData(WXmlSerializer& s) const
{
    WFrame::saveData(s);
    s.addDataItem(QStringLiteral("usingGradient"), m_usingGradient);
    s.addDataItem(QStringLiteral("gradientOrienation"), int(m_orientation));
    s.addDataItem(QStringLiteral("secondaryColor"), m_secondary);
}

bool WGradientFrame::loadData(WXmlSerializer& s)
{
    bool ok = WFrame::loadData(s);
    int orientation = int(m_orientation);
    const bool a = s.loadDataItem(QStringLiteral("usingGradient"), m_usingGradient);
    const bool b = s.loadDataItem(QStringLiteral("gradientOrienation"), orientation);
    const bool c = s.loadDataItem(QStringLiteral("secondaryColor"), m_secondary);
    // A number other than that of Qt::Vertical becomes horizontal; a missing item leaves the
    // current direction.
    m_orientation = orientation == int(Qt::Vertical) ? Qt::Vertical : Qt::Horizontal;
    ok = ok && a && b && c;
    // One unreadable item turns the gradient off, even when usingGradient itself was read as true.
    if (!ok)
        m_usingGradient = false;
    return ok;
}

void WGradientFrame::copyContents(const WDrawable* source)
{
    WFrame::copyContents(source);
    // A source of another frame class leaves the gradient settings as they are.
    if (auto* o = qobject_cast<const WGradientFrame*>(source)) {
        m_secondary = o->m_secondary;
        m_orientation = o->m_orientation;
        m_usingGradient = o->m_usingGradient;
    }
}

#include "moc_WGradientFrame.cpp"
