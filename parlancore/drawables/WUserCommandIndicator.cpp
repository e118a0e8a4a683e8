/*
 * Paints the icon of a command object over the indicator's whole area. The command is held weakly,
 * so once it is destroyed the pointer is null and nothing is painted.
 */
#include "WUserCommandIndicator.h"

#include <QIcon>
#include <QPainter>
#include <QVariant>

WUserCommandIndicator::WUserCommandIndicator(QObject* parent) : WDrawable(parent, true) {}

WUserCommandIndicator::WUserCommandIndicator(QObject* command, QObject* parent)
    : WDrawable(parent, true), m_command(command)
{
}

WUserCommandIndicator::~WUserCommandIndicator() = default;

void WUserCommandIndicator::setTargetCommand(QObject* command)
{
    // The same command again needs no repaint.
    if (command == m_command)
        return;
    m_command = command;
    damage();
}

QSize WUserCommandIndicator::contentsSize() const { return absoluteGeometry().size(); }

void WUserCommandIndicator::drawContents(QPainter& painter)
{
    if (!m_command)
        return;
    const QVariant v = m_command->property("commandIcon");
    if (!v.canConvert<QIcon>())
        return;
    const QIcon icon = v.value<QIcon>();
    if (icon.isNull())
        return;
    // The icon may deliver a smaller pixmap than asked for; drawing into the full rectangle
    // stretches it to fit.
    const QSize s = contentsSize();
    painter.drawPixmap(QRect(QPoint(0, 0), s), icon.pixmap(s, QIcon::Normal, QIcon::Off));
}

void WUserCommandIndicator::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WUserCommandIndicator*>(source))
        m_command = other->m_command;
}

// The meta-object code of this class, compiled with it.
#include "moc_WUserCommandIndicator.cpp"
