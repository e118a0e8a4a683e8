/*
 * Builds a dialog whose slider positions 0 to 4 stand for the browser's thumbnail sizes, with a
 * label naming the current one. A move of the slider runs changeGraphicBrowserSize, which updates
 * the label and hands the size to the browser. In the other direction, showing the dialog reads
 * the browser's size into slider and label without sending it back. The browser is held by a weak
 * pointer, so it may be missing or deleted earlier.
 */
#include "WThumbnailSizeDialog.h"

#include "WGraphicBrowser.h"
#include "WTabbedDockWidget.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

WThumbnailSizeDialog::WThumbnailSizeDialog(WGraphicBrowser* browser, QWidget* parent)
    : WDialogBase(parent)
    , m_browser(browser)
{
    setObjectName(QStringLiteral("WThumbnailSizeDialogClass"));
    resize(469, 195);
    setWindowTitle(tr("Change thumbnail sizes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* group = new QGroupBox(tr("Graphic Browser"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    QFont bold = group->font();
    bold.setPointSize(11);
    bold.setBold(true);
    group->setFont(bold);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    auto* inner = new QGroupBox(tr("Thumbnail size"), group);
    inner->setObjectName(QStringLiteral("groupBox_2"));
    // Child widgets inherit their group box's font, so both size and weight are set back here;
    // otherwise the inner box would be bold at 11 points too.
    QFont normal = inner->font();
    normal.setPointSize(8);
    normal.setBold(false);
    inner->setFont(normal);
    auto* innerLayout = new QHBoxLayout(inner);
    innerLayout->setContentsMargins(11, 11, 11, 11);
    m_slider = new QSlider(Qt::Horizontal, inner);
    m_slider->setObjectName(QStringLiteral("graphicBrowserSizeSlider"));
    m_slider->setRange(0, 4);
    m_slider->setPageStep(1);
    // Matches the label's first text, "Normal"; set before the slider is connected, it does not
    // reach the browser.
    m_slider->setValue(2);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setMinimumWidth(40);
    m_indicator = new QLabel(tr("Normal"), inner);
    m_indicator->setObjectName(QStringLiteral("graphicBrowserSizeIndicator"));
    m_indicator->setFrameShape(QFrame::Panel);
    m_indicator->setAlignment(Qt::AlignCenter);
    m_indicator->setMinimumWidth(95);
    innerLayout->addWidget(m_slider);
    innerLayout->addWidget(m_indicator);
    groupLayout->addWidget(inner);
    layout->addWidget(group);
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_slider, &QSlider::valueChanged, this, &WThumbnailSizeDialog::changeGraphicBrowserSize,
            Qt::QueuedConnection);
}

WThumbnailSizeDialog::~WThumbnailSizeDialog() = default;

QString WThumbnailSizeDialog::sizeName(int size)
{
    switch (size) {
    case 0:
        return tr("Tiny");
    case 1:
        return tr("Small");
    case 3:
        return tr("Large");
    case 4:
        return tr("Extra Large");
    // Takes in 2 as well as values outside 0 to 4.
    default:
        return tr("Normal");
    }
}

void WThumbnailSizeDialog::showEvent(QShowEvent* event)
{
    if (m_browser)
        updateLabel(m_browser->itemDisplaySize());
    WDialogBase::showEvent(event);
}

void WThumbnailSizeDialog::changeGraphicBrowserSize(int size)
{
    if (!m_browser)
        return;
    // A browser that is not visible is raised in its tabbed dock first, so that the user sees the
    // change.
    if (!m_browser->isVisible())
        if (auto* dock = qobject_cast<WTabbedDockWidget*>(m_browser->dockWidget()))
            dock->bringToFront(m_browser);
    updateLabel(size);
    m_browser->setItemDisplaySize(WGraphicBrowser::ItemDisplaySize(size));
}

void WThumbnailSizeDialog::updateLabel(int size)
{
    // Unblocked, setValue would emit valueChanged and queue another size change for a value that
    // is only being shown. The earlier blocking state is restored, so a caller's own block
    // survives.
    const bool blocked = m_slider->blockSignals(true);
    m_slider->setValue(size);
    m_slider->blockSignals(blocked);
    m_indicator->setText(sizeName(size));
}

#include "moc_WThumbnailSizeDialog.cpp"
