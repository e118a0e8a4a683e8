#include "CPictureButton.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CMetaDataList.h"
#include "WShortSound.h"

#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

CPictureButton::CPictureButton(QWidget* parent) : QToolButton(parent)
{
    setMouseTracking(true);
}

QString CPictureButton::ClickSound()
{
    return CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("App Path"), QString())
           + QStringLiteral("/wavs/click.wav");
}

void CPictureButton::playSound(const QString& path)
{
    emit soundRequested(path);
    // Without a sound device (or file) the press goes on in silence.
    WShortSound::play(path);
}

QString CPictureButton::shownFile()
{
    if (m_strDisplayedPicture.isEmpty())
        m_strDisplayedPicture = m_strPicture;
    if (m_strDisplayedPicture.isEmpty() || (!icon().isNull() && !QFileInfo(m_strDisplayedPicture).isFile()))
        return QString();
    return m_strDisplayedPicture;
}

QSize CPictureButton::sizeHint() const
{
    if (m_strPicture.isEmpty() && m_strDisplayedPicture.isEmpty())
        return QToolButton::sizeHint();
    return QSize(m_nPictureWidth + 2 * m_nLeftMargin, m_nPictureHeight + 2 * m_nTopMargin);
}

void CPictureButton::paintEvent(QPaintEvent* event)
{
    const QString file = shownFile();
    if (file.isEmpty()) {
        // Nothing to draw when it has neither a picture nor an icon.
        if (!icon().isNull() || !text().isEmpty())
            QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRectF target(m_nLeftMargin, m_nTopMargin, m_nPictureWidth, m_nPictureHeight);
    CMetaDataList::DrawPictureFile(file, painter, target, 0, 0xFFFFFF, 0);
}

void CPictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (!m_strSound.isEmpty())
            playSound(m_strSound);
        QToolButton::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        if (!m_strPressedPicture.isEmpty()) {
            m_strDisplayedPicture = m_strPressedPicture;
            update();
        } else {
            m_strPressedPicture = m_strPicture;
        }
        playSound(ClickSound());
    }
    QToolButton::mousePressEvent(event);
}

void CPictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    QToolButton::mouseReleaseEvent(event);
    if (!m_strPressedPicture.isEmpty() && m_strDisplayedPicture != m_strPicture) {
        m_strDisplayedPicture = m_strPicture;
        update();
    }
}

void CPictureButton::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only while the left button is held, not on every move
    // of the pointer over the button.
    if (!m_bDragEnabled || !(event->buttons() & Qt::LeftButton)) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    auto* data = new QMimeData;
    data->setData(DragMimeType(), m_strDragText.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    // The button was let go over the page, not over itself.
    setDown(false);
    if (!m_strPressedPicture.isEmpty() && m_strDisplayedPicture != m_strPicture) {
        m_strDisplayedPicture = m_strPicture;
        update();
    }
    // Whatever became of the drag, the next frame drawn on the page takes
    // the button's picture.
    CAppContext& app = CAppContext::app();
    app.frameDrawing = true;
    app.pictureFrameTool = true;
    app.alternativeFrameStyle = false;
    app.toolPicture = true;
    app.toolPicturePath = m_strDragText;
    app.toolPictureValue = m_nDragValue;
    app.toolSourceButton = this;
    app.toolCornerCode = 2;
}

#include "moc_CPictureButton.cpp"
