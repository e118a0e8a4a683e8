#include "WToolBarFontComboBox.h"

#include <QToolBar>

WToolBarFontComboBox::WToolBarFontComboBox(QWidget* parent)
    : QFontComboBox(parent)
{
    setEditable(false);
    setFocusPolicy(Qt::NoFocus);
    setFontFilters(QFontComboBox::ScalableFonts);
    if (QToolBar* bar = getFirstAncestorToolBar(parent))
        connect(bar, &QToolBar::iconSizeChanged, this, &WToolBarFontComboBox::matchWidgetFontToIconSize);
    setObjectName(tr("fontNameSelector"));
    connect(this, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { QMetaObject::invokeMethod(this, "selectedItem", Qt::QueuedConnection,
                                                                  Q_ARG(QString, font.family())); });
}

WToolBarFontComboBox::~WToolBarFontComboBox() = default;

int WToolBarFontComboBox::pointSizeFromIconSize(const QSize& iconSize)
{
    return qMax(6, (iconSize.height() - 5) / 2);
}

QToolBar* WToolBarFontComboBox::getFirstAncestorToolBar(QObject* object)
{
    for (QObject* o = object; o; o = o->parent())
        if (auto* bar = qobject_cast<QToolBar*>(o))
            return bar;
    return nullptr;
}

void WToolBarFontComboBox::matchWidgetFontToIconSize(const QSize& iconSize)
{
    QFont f = font();
    f.setPointSize(pointSizeFromIconSize(iconSize));
    setFont(f);
}

void WToolBarFontComboBox::selectedItem(const QString& faceName)
{
    if (!faceName.isEmpty())
        emit fontFaceChosen(faceName);
}

void WToolBarFontComboBox::updateCurrentFont(const QString& faceName)
{
    const bool blocked = blockSignals(true);
    setCurrentFont(QFont(faceName));
    blockSignals(blocked);
}

void WToolBarFontComboBox::showEvent(QShowEvent* event)
{
    if (QToolBar* bar = getFirstAncestorToolBar(parent()))
        matchWidgetFontToIconSize(bar->iconSize());
    QFontComboBox::showEvent(event);
}

#include "moc_WToolBarFontComboBox.cpp"
