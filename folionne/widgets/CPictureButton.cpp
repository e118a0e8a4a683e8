#include "CPictureButton.h"
#include "CMetaDataList.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

CPictureButton::CPictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setMouseTracking(true);
}

CPictureButton::FrameToolState& CPictureButton::ToolState()
{
    static FrameToolState state;
    return state;
}

QSize CPictureButton::sizeHint() const
{
    return QSize(m_nPictureWidth + 2 * m_nLeftMargin, m_nPictureHeight + 2 * m_nTopMargin);
}

void CPictureButton::paintEvent(QPaintEvent*)
{
    if (m_strDisplayedPicture.isEmpty())
        m_strDisplayedPicture = m_strPicture;
    if (m_strDisplayedPicture.isEmpty())
        return;
    QPainter painter(this);
    const QRectF target(m_nLeftMargin, m_nTopMargin, m_nPictureWidth, m_nPictureHeight);
    CMetaDataList::DrawPictureFile(m_strDisplayedPicture, painter, target, 0, 0xFFFFFF, 0);
}

void CPictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (!m_strSound.isEmpty())
            emit soundRequested(m_strSound);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        if (!m_strPressedPicture.isEmpty()) {
            m_strDisplayedPicture = m_strPressedPicture;
            update();
        } else {
            m_strPressedPicture = m_strPicture;
        }
        if (!m_strClickSound.isEmpty())
            emit soundRequested(m_strClickSound);
    }
    QAbstractButton::mousePressEvent(event);
}

void CPictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractButton::mouseReleaseEvent(event);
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
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    auto* data = new QMimeData;
    data->setData(DragMimeType(), m_strDragText.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    FrameToolState& s = ToolState();
    s.frameDrawing = true;
    s.pictureFrame = true;
    s.alternativeStyle = false;
    s.toolPicture = true;
    s.toolPicturePath = m_strDragText;
    s.toolPictureValue = m_nDragValue;
    s.sourceButton = this;
    s.cornerCode = 2;
}

#include "moc_CPictureButton.cpp"
