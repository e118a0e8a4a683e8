/*
 * Draws a dotted square, with a blue dot in it while the box reports other commands, and passes
 * the box's commandsModified() on as targetModified(). The constructor and copyContents() both set
 * the box and then call watchBox(), which makes that connection.
 */
#include "WCommandBoxHotspot.h"

#include <QMetaMethod>
#include <QPainter>
#include <QVariant>

WCommandBoxHotspot::WCommandBoxHotspot(QObject* commandBox, QObject* parent)
    : WDrawable(parent, true), m_box(commandBox)
{
    watchBox();
}

WCommandBoxHotspot::~WCommandBoxHotspot() = default;

void WCommandBoxHotspot::watchBox()
{
    if (!m_box)
        return;
    const QMetaObject* mo = m_box->metaObject();
    // Looked up by its text because the box's class is not known here; an object without the
    // signal gives -1 and is not watched.
    const int index = mo->indexOfSignal("commandsModified()");
    if (index >= 0)
        connect(m_box, mo->method(index), this, QMetaMethod::fromSignal(&WCommandBoxHotspot::targetModified),
                Qt::UniqueConnection);
}

void WCommandBoxHotspot::drawContents(QPainter& painter)
{
    const int w = width();
    const int h = height();
    painter.setPen(QPen(QColor(50, 50, 50, 255), 0, Qt::DotLine));
    painter.setBrush(QColor(240, 240, 255, 255));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)));
    if (m_box && m_box->property("hasOtherCommands").toBool()) {
        // The dot leaves 35 percent free on each side: a width of 24 gives dx 8, so it spans 8 to
        // 15.
        const int dx = int(w * 0.35);
        const int dy = int(h * 0.35);
        const QColor blue(100, 100, 255, 255);
        painter.setPen(blue);
        painter.setBrush(blue);
        painter.drawEllipse(QRect(QPoint(dx, dy), QPoint(w - dx - 1, h - dy - 1)));
    }
}

void WCommandBoxHotspot::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WCommandBoxHotspot*>(source)) {
        m_box = other->m_box;
        watchBox();
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WCommandBoxHotspot.cpp"
