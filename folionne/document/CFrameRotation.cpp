// Rotated frames: the rotated picture of a frame and its box.
#include "CFrame.h"
#include "CPictureLibrary.h"
#include "CSymCoreDoc.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

void CFrame::DropRotatedBox()
{
    if (m_bRotated) {
        m_nLeft += (m_nRotatedWidth - m_nWidth) / 2;
        m_nTop += (m_nRotatedHeight - m_nHeight) / 2;
    }
    m_bRotated = 0;
    m_nRotatedWidth = 0;
    m_nRotatedHeight = 0;
    m_strRotatedPrintFile.clear();
    FreePicture();
}

bool CFrame::StoreRotatedPicture(CSymCoreDoc& doc, const QByteArray& framePng, double angle, double unitsPerPixel,
                                 bool printing, int scale, QString* error)
{
    const QString folder = doc.m_strRotatedFolder + QLatin1Char('/');
    // A frame that cannot be given its new rotation stays unrotated; a
    // rotated picture of an earlier rotation is no longer shown and would
    // only travel with the next save.
    auto fail = [&](const QString& why) {
        if (!printing) {
            if (!m_strRotatedFile.isEmpty())
                QFile::remove(folder + m_strRotatedFile);
            m_strRotatedFile.clear();
            m_bRotated = 0;
            m_nRotatedWidth = 0;
            m_nRotatedHeight = 0;
            m_dRotation = 0.0;
        }
        if (error)
            *error = why;
        return false;
    };
    if (scale < 1 || !(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel))
        return fail(QStringLiteral("No se puede girar el marco a esta escala."));
    int pixelWidth = 0, pixelHeight = 0;
    const QByteArray rotated = CPictureLibrary::Rotate(framePng, angle, &pixelWidth, &pixelHeight);
    if (rotated.isEmpty() || pixelWidth <= 0 || pixelHeight <= 0)
        return fail(CPictureLibrary::GetLastError());

    QString name;
    if (printing) {
        name = m_strRotatedFile.isEmpty() ? QStringLiteral("Print.png")
                                          : m_strRotatedFile.left(m_strRotatedFile.size() - 4) + QStringLiteral("Print.png");
    } else {
        // Every screen rotation takes a new number, also when the frame was
        // rotated before, so no picture of another frame is overwritten.
        name = QString::number(doc.m_nNextRotatedNo) + QStringLiteral("rotated.png");
    }
    QSaveFile file(folder + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(rotated) != rotated.size() || !file.commit())
        return fail(file.errorString());

    const int width = int(std::trunc(pixelWidth * unitsPerPixel / scale));
    const int height = int(std::trunc(pixelHeight * unitsPerPixel / scale));
    if (printing) {
        m_strRotatedPrintFile = name;
    } else {
        if (!m_strRotatedFile.isEmpty() && m_strRotatedFile != name)
            QFile::remove(folder + m_strRotatedFile);
        m_strRotatedFile = name;
        ++doc.m_nNextRotatedNo;
    }
    m_dRotation = angle;
    m_nRotatedWidth = width;
    m_nRotatedHeight = height;
    m_bRotated = 1;
    return true;
}
