#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CPictureLibrary.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QBuffer>
#include <QFile>
#include <QInputDialog>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

bool isMetafileToTurn(const QString& path)
{
    return path.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive);
}

// Back from the rotated box to the unrotated frame, which it centres.
void unrotate(CFrame* f)
{
    const int dx = (f->RotatedWidth() - f->Width()) / 2;
    const int dy = (f->RotatedHeight() - f->Height()) / 2;
    f->SetRotated(0);
    f->SetRotatedWidth(0);
    f->SetRotatedHeight(0);
    f->SetLeft(f->Left() + dx);
    f->SetTop(f->Top() + dy);
}

// The width over the height of a word's picture, 0 when not known.
double pictureAspect(const CGraphic* picture)
{
    const QString path = CAppEnvironment::ResolvePicturePath(picture->m_strPath, picture->m_nColourMode);
    return CPictureLibrary::GetPictureAspect(path) * 0.02;
}

// A picture frame takes its picture's proportions: a frame lower than it
// is wide keeps its height, any other its width; the picture follows.
void fitToAspect(CFrame* f, CGraphic* picture, double a)
{
    if (a <= 0)
        return;
    if (f->Width() > f->Height()) {
        f->SetReferenceWidth(int(f->Height() * a));
        f->SetWidth(f->ReferenceWidth());
        picture->m_rect.right = picture->m_rect.left + int(picture->m_rect.Height() * a);
    } else {
        f->SetReferenceHeight(int(f->Width() / a));
        f->SetHeight(f->ReferenceHeight());
        picture->m_rect.bottom = picture->m_rect.top + int(picture->m_rect.Width() / a);
    }
}

} // namespace

bool CSymCoreView::RemoveRotation(CFrame* f)
{
    if (!m_pDoc || !f || f->RotatedFile().isEmpty() || !f->IsRotated() || f->IsPositionLocked())
        return false;
    QFile::remove(m_pDoc->m_strRotatedFolder + QLatin1Char('/') + f->RotatedFile());
    unrotate(f);
    f->FreePicture();
    f->SetRotatedFile(QString());
    f->SetRotatedPrintFile(QString());
    return true;
}

bool CSymCoreView::FitPictureFrameToPicture(CFrame* f)
{
    if (!f || !f->PictureMode() || f->IsPositionLocked() || !f->Content())
        return false;
    CParagraph* para = f->Content()->GetParagraph(0);
    CPicsWord* word = para ? para->GetWord(0) : nullptr;
    CGraphic* picture = word && !word->Graphics().isEmpty() ? word->Graphics().first() : nullptr;
    const double a = picture ? pictureAspect(picture) : 0;
    if (a <= 0)
        return false;
    fitToAspect(f, picture, a);
    f->UpdateContentBounds();
    return true;
}

QString CSymCoreView::RotateRefusal(const CFrame* frame)
{
    if (frame->LinkId() >= 0)
        return QStringLiteral("No puede girar un elemento maestro.");
    if (frame->IsLine())
        return QStringLiteral("No se pueden girar líneas");
    if (frame->Content())
        for (const CFrame* child : frame->Content()->Frames())
            if (!child->RotatedFile().isEmpty() || child->IsLine())
                return QStringLiteral("No puede girar un grupo que contiene un marco con giro o líneas.");
    return QString();
}

QImage CSymCoreView::RenderFramePicture(CFrame* frame)
{
    // The frame as it stands unrotated, at the view's scale, on a
    // transparent ground and without editing marks: what it does not paint
    // stays see-through in the rotated picture.
    if (m_nViewportExt <= 0)
        ComputePageGeometry(viewport()->size());
    const double scale = m_nViewportExt / 14400.0;
    const QSize size(qMax(1, int(std::ceil(frame->Width() * scale))), qMax(1, int(std::ceil(frame->Height() * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int rotated = frame->IsRotated();
    frame->SetRotated(0);
    m_bExportingFrame = true;
    drawFrameInto(frame, image, scale);
    m_bExportingFrame = false;
    frame->SetRotated(rotated);
    return image;
}

bool CSymCoreView::RotateFramePicture(CFrame* frame, double angle)
{
    if (!m_pDoc || !frame)
        return false;
    frame->SetFramePicture(QByteArray());
    frame->SetFramePictureSize(0);
    if (!frame->RotatedFile().isEmpty() && frame->IsRotated()) {
        unrotate(frame);
        frame->SetRotatedPrintFile(QString());
    }
    const QImage picture = RenderFramePicture(frame);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    if (m_nViewportExt <= 0)
        ComputePageGeometry(viewport()->size());
    const double unitsPerPixel = 14400.0 / m_nViewportExt;
    QString error;
    if (!frame->StoreRotatedPicture(*m_pDoc, png, angle, unitsPerPixel, false, 1, &error)) {
        tellPerson(error);
        return false;
    }
    return true;
}

void CSymCoreView::OnRotate()
{
    if (!m_pTracker || !m_pDoc)
        return;
    const QString refusal = RotateRefusal(m_pTracker);
    if (!refusal.isEmpty()) {
        tellPerson(refusal);
        return;
    }
    double angle = 90.0;
    if (askRotation) {
        if (!askRotation(&angle))
            return;
    } else {
        bool ok = false;
        angle = QInputDialog::getDouble(this, QStringLiteral("Girar"), QStringLiteral("Ángulo (grados):"), 90.0, -360.0,
                                        360.0, 0, &ok);
        if (!ok)
            return;
    }
    RotateFrame(m_pTracker, angle);
}

bool CSymCoreView::RotateFrame(CFrame* f, double angle)
{
    if (!m_pDoc || !f || !RotateRefusal(f).isEmpty())
        return false;
    saveUndo();
    if (!f->RotatedFile().isEmpty() && f->IsRotated())
        unrotate(f);
    // A raster picture frame first takes its picture's proportions, so
    // that the picture turns without being stretched.
    if (f->PictureMode() && f->Content()) {
        CParagraph* para = f->Content()->GetParagraph(0);
        CPicsWord* word = para ? para->GetWord(0) : nullptr;
        CGraphic* picture = word && !word->Graphics().isEmpty() ? word->Graphics().first() : nullptr;
        if (picture && !isMetafileToTurn(picture->m_strPath)) {
            const double a = pictureAspect(picture);
            fitToAspect(f, picture, a > 0 ? a : 1.0);
            f->SetFlippedVertically(0);
            f->SetFlippedHorizontally(f->IsFlippedVertically());
            picture->m_bFlipHorz = picture->m_bFlipVert = 0;
        }
    }
    const int w = f->Width(), h = f->Height();
    f->SetRotatedPrintFile(QString());
    if (!RotateFramePicture(f, angle)) {
        Refresh();
        viewport()->update();
        return false;
    }
    // The rotated box is centred where the frame was.
    f->SetLeft(f->Left() - (f->RotatedWidth() - w) / 2);
    f->SetTop(f->Top() - (f->RotatedHeight() - h) / 2);
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
    return true;
}

void CSymCoreView::SetRotateMode(bool on)
{
    m_bRotateMode = on && m_pTracker && RotateRefusal(m_pTracker).isEmpty();
    m_bRotating = false;
    viewport()->update();
}

double CSymCoreView::RotationDragAngle(const QRectF& box, int handle, QPointF pointer)
{
    // The angle the box has turned by since its corner was grabbed: the
    // corner's direction from the centre now, less where it started.
    const QPointF c = box.center();
    const double a = std::atan2(box.height(), box.width());
    double angle = std::atan2(c.y() - pointer.y(), pointer.x() - c.x());
    switch (handle) {
    case 8:
        angle += 2 * a;
        break;
    case 1:
        angle -= M_PI - 2 * a;
        break;
    case 6:
        angle -= M_PI;
        break;
    default:
        break;
    }
    double turn = a - angle;
    while (turn > M_PI)
        turn -= 2 * M_PI;
    while (turn <= -M_PI)
        turn += 2 * M_PI;
    return turn;
}

void CSymCoreView::dragRotation(QPoint device)
{
    if (!m_pTracker)
        return;
    const QRectF box = QRectF(FrameDeviceRect(m_pTracker)).normalized();
    // Measured from where the handle was grabbed (the handle lies a little
    // off the corner itself), so that the frame starts unturned.
    m_dRotateAngle = RotationDragAngle(box, m_nRotateHandle, device) - m_dRotateGrab;
    // The box turned about its centre, drawn as the feedback.
    QTransform turn;
    turn.translate(box.center().x(), box.center().y());
    turn.rotateRadians(m_dRotateAngle);
    turn.translate(-box.center().x(), -box.center().y());
    const QPolygonF before = m_rotatePolygon;
    m_rotatePolygon = turn.map(QPolygonF(box));
    viewport()->update(before.boundingRect().toAlignedRect().united(m_rotatePolygon.boundingRect().toAlignedRect())
                           .adjusted(-3, -3, 3, 3));
}

void CSymCoreView::endRotationDrag()
{
    m_bRotating = false;
    m_bRotateMode = false;
    m_rotatePolygon.clear();
    CFrame* f = m_pTracker;
    // Degrees from the radians turned; a frame already turned turns on
    // from where it stands.
    const double degrees = m_dRotateAngle * 180.0 / M_PI;
    m_dRotateAngle = 0;
    if (f && std::fabs(degrees) >= 0.5) {
        const double from = f->IsRotated() ? f->Rotation() : 0.0;
        RotateFrame(f, from + degrees);
    }
    viewport()->update();
}
