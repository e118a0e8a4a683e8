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
#include <QInputDialog>
#include <QPainter>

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
    const int dx = (f->m_nRotatedWidth - f->m_nWidth) / 2;
    const int dy = (f->m_nRotatedHeight - f->m_nHeight) / 2;
    f->m_bRotated = 0;
    f->m_nRotatedWidth = 0;
    f->m_nRotatedHeight = 0;
    f->m_nLeft += dx;
    f->m_nTop += dy;
}

} // namespace

QString CSymCoreView::RotateRefusal(const CFrame* frame)
{
    if (frame->m_nMasterId >= 0)
        return QStringLiteral("No puede girar un elemento maestro.");
    if (frame->m_bLine)
        return QStringLiteral("No se pueden girar líneas");
    if (frame->m_pSubDoc)
        for (const CFrame* child : frame->m_pSubDoc->m_frames)
            if (!child->m_strRotatedFile.isEmpty() || child->m_bLine)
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
    const QSize size(qMax(1, int(std::ceil(frame->m_nWidth * scale))), qMax(1, int(std::ceil(frame->m_nHeight * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int rotated = frame->m_bRotated;
    frame->m_bRotated = 0;
    const CRect at = GetFrameRect(frame);
    CRect onPage = at;
    OffsetFrameRectForPage(frame, onPage);
    const bool hide = m_bHideSelectionMarks;
    const QRect clip = m_rectClip;
    m_bHideSelectionMarks = true;
    m_bExportingFrame = true;
    m_rectClip = image.rect();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        QTransform t;
        t.scale(scale, scale);
        t.translate(-onPage.left, -onPage.top);
        painter.setTransform(t);
        DrawFrame(at.left, at.top, frame, painter);
    }
    m_bHideSelectionMarks = hide;
    m_bExportingFrame = false;
    m_rectClip = clip;
    frame->m_bRotated = rotated;
    return image;
}

bool CSymCoreView::RotateFramePicture(CFrame* frame, double angle)
{
    if (!m_pDoc || !frame)
        return false;
    frame->m_framePicture.clear();
    frame->m_nFramePictureSize = 0;
    if (!frame->m_strRotatedFile.isEmpty() && frame->m_bRotated) {
        unrotate(frame);
        frame->m_strRotatedPrintFile.clear();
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
    if (!f->m_strRotatedFile.isEmpty() && f->m_bRotated)
        unrotate(f);
    // A raster picture frame first takes its picture's proportions, so
    // that the picture turns without being stretched.
    if (f->m_bPictureFrame && f->m_pSubDoc) {
        CParagraph* para = f->m_pSubDoc->GetParagraph(0);
        CPicsWord* word = para ? para->GetWord(0) : nullptr;
        CGraphic* picture = word && !word->m_graphics.isEmpty() ? word->m_graphics.first() : nullptr;
        if (picture && !isMetafileToTurn(picture->m_strPath)) {
            const QString path = CAppEnvironment::ResolvePicturePath(picture->m_strPath, picture->m_nColourMode);
            const int aspect50 = CPictureLibrary::GetPictureAspect(path);
            const double a = aspect50 > 0 ? aspect50 * 0.02 : 1.0;
            if (a != 0) {
                if (f->m_nWidth > f->m_nHeight) {
                    f->m_nWidth = f->m_nLastWidth = int(f->m_nHeight * a);
                    picture->m_rect.right = picture->m_rect.left + int(picture->m_rect.Height() * a);
                } else {
                    f->m_nHeight = f->m_nLastHeight = int(f->m_nWidth / a);
                    picture->m_rect.bottom = picture->m_rect.top + int(picture->m_rect.Width() / a);
                }
            }
            f->m_bFlipHorz = f->m_bFlipVert = 0;
            picture->m_bFlipHorz = picture->m_bFlipVert = 0;
        }
    }
    const int w = f->m_nWidth, h = f->m_nHeight;
    f->m_strRotatedPrintFile.clear();
    if (!RotateFramePicture(f, angle)) {
        Refresh();
        viewport()->update();
        return false;
    }
    // The rotated box is centred where the frame was.
    f->m_nLeft -= (f->m_nRotatedWidth - w) / 2;
    f->m_nTop -= (f->m_nRotatedHeight - h) / 2;
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
    return true;
}
