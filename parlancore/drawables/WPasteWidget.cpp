/*
 * Carries a preview under the mouse and delivers the pasted text where it is dropped. The
 * constructor prepares the picture and reads the drawable type from the text; mouse moves keep the
 * widget centred on the pointer. A left release inside the environment emits doPaste, which
 * reaches paste() through the event loop, and paste() looks up the container and passes it the
 * text with the preview's rectangle. Giving up emits containerPasteAborted and closes the widget,
 * which deletes it because of WA_DeleteOnClose.
 */
#include "WPasteWidget.h"

#include "WDrawable.h"
#include "WDrawableServices.h"
#include "WDrawableWidget.h"
#include "WXmlSerializer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

WPasteWidget::WPasteWidget(const QString& text, const QPixmap& preview, int pasteSize, QWidget* parent,
                           int pasteFlags)
    : QLabel(parent), m_text(text), m_pasteFlags(pasteFlags)
{
    // Without tracking, move events would arrive just while a button is held down.
    setMouseTracking(true);
    hide();
    setAttribute(Qt::WA_DeleteOnClose);
    QSize size = preview.size();
    // The picture is fitted into the square without distortion: 400 by 200 in a square of 51
    // becomes 51 by 25.
    if (pasteSize != KeepSize)
        size.scale(pixelSize(pasteSize), Qt::KeepAspectRatio);
    m_size = size;
    setFixedSize(size);
    setAlignment(Qt::AlignCenter);
    if (!preview.isNull() && !size.isEmpty()) {
        // A uniform alpha of 210 shows the whole preview at about 82 %.
        QImage image = preview.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
        // Format_ARGB32 stores each pixel as a QRgb with unmultiplied colour, which is what lets
        // the loop address a scan line as an array and replace the alpha alone.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 210);
        }
        setPixmap(QPixmap::fromImage(image));
    }
    WXmlSerializer s(text);
    // Text that is not valid XML leaves the drawable type empty; the preview still works, and
    // paste() passes the empty type to the container search.
    if (s.isValid()) {
        s.setCurrentNode(s.firstChildDrawableNode());
        m_drawableType = s.loadDrawableType();
    }
    // Queued, so paste() runs after the release handler has returned instead of inside it.
    connect(this, &WPasteWidget::doPaste, this, &WPasteWidget::paste, Qt::QueuedConnection);
    setFocus();
}

WPasteWidget::~WPasteWidget() = default;

QSize WPasteWidget::pixelSize(int pasteSize)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return pixelSize(pasteSize, screen ? screen->geometry().height() : 768);
}

QSize WPasteWidget::pixelSize(int pasteSize, int screenHeight)
{
    double divisor = 30;
    switch (pasteSize) {
    case Large: divisor = 25; break;
    case Medium: divisor = 15; break;
    case Small: divisor = 10; break;
    default: break;
    }
    // The fraction is cut off: Medium on a screen 768 high gives 768 / 15 = 51.2, so a side of 51.
    const int side = int(screenHeight / divisor);
    return QSize(side, side);
}

void WPasteWidget::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint global = e->globalPosition().toPoint();
    QWidget* window = parentWidget();
    QRect r = geometry();
    // A child's geometry is in its parent's coordinates, a top-level widget's in global ones,
    // hence the two cases.
    r.moveCenter(window ? window->mapFromGlobal(global) : global);
    setGeometry(r);
    if (m_trackFromEnvironment) {
        if (QWidget* environment = WDrawableServices::current().currentEnvironmentWidget())
            WDrawableServices::current().environmentTrackMouse(environment, global);
    }
}

void WPasteWidget::keyPressEvent(QKeyEvent* e)
{
    // The preview holds the keyboard while it follows the mouse: Escape
    // puts it away, as a release outside the environment does.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        emit containerPasteAborted();
        close();
        return;
    }
    QLabel::keyPressEvent(e);
}

void WPasteWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint global = e->globalPosition().toPoint();
    QWidget* environment = WDrawableServices::current().currentEnvironmentWidget();
    if (e->button() == Qt::LeftButton && environment) {
        const QPoint local = environment->mapFromGlobal(global);
        // The test uses the environment's own coordinates, which start at (0, 0). Another button,
        // a point outside or a missing environment falls through to the abort below.
        if (QRect(0, 0, environment->width(), environment->height()).contains(local)) {
            WDrawableServices::current().environmentMouseRelease(environment, e->button(), global);
            emit doPaste(local);
            return;
        }
    }
    emit containerPasteAborted();
    close();
}

void WPasteWidget::paste(QPoint pos)
{
    hide();
    WDrawableServices& services = WDrawableServices::current();
    // The environment may have gone between the queued signal and this call. Both early returns
    // show the preview again, undoing the hide() above.
    if (!services.currentEnvironmentWidget()) {
        show();
        return;
    }
    WDrawable* container = services.environmentContainerAt(pos, m_drawableType, m_text);
    if (!container) {
        show();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // From the main window into the container's widget, then into the
    // container's own coordinates.
    QRect r = geometry();
    QWidget* host = container->parentWidget();
    // A nested container may have no parent widget of its own, so the search climbs to the root of
    // its drawable tree.
    if (!host) {
        const WDrawable* root = container;
        while (root->parentDrawable())
            root = root->parentDrawable();
        host = root->parentWidget();
    }
    // The preview's geometry is relative to its parent, so the corner goes through global
    // coordinates to reach the host; the size is unchanged.
    if (host && parentWidget())
        r.moveTopLeft(host->mapFromGlobal(parentWidget()->mapToGlobal(r.topLeft())));
    r = container->inverseWidgetMatrix().mapRect(r);
    container->acceptDrop(m_text, r, m_pasteFlags);
    emit containerPasteComplete();
    // Override cursors form a stack, so this call must match the setOverrideCursor() above.
    QApplication::restoreOverrideCursor();
    services.endPaste();
    if (host)
        host->setFocus();
}

// The meta-object code of this class, compiled with it.
#include "moc_WPasteWidget.cpp"
