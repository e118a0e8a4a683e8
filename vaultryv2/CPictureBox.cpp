/*
 * Paints a picture file into a small box and reports left clicks. The setters only store values
 * and ask for a repaint; paintEvent then measures the file with Aspect, places it with FitPicture
 * and plays or draws it. No decoded picture is kept, so a repaint goes back to the file.
 */
#include "CPictureBox.h"
#include "CMetaDataList.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

// The colour number holds red in its low byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor fromRef(int ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

bool hasSuffix(const QString& file, const char* suffix)
{
    return file.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

} // namespace

CPictureBox::CPictureBox(QWidget* parent, bool colourSample)
    : QWidget(parent)
    , m_colourSample(colourSample)
{
    setMinimumSize(48, 48);
}

void CPictureBox::SetPicture(const QString& file, int colour)
{
    m_file = file;
    m_colour = colour;
    update();
}

void CPictureBox::SetSelected(bool selected)
{
    m_selected = selected;
    update();
}

void CPictureBox::SetColour(int colour)
{
    m_colour = colour;
    update();
}

int CPictureBox::Aspect(const QString& file)
{
    if (hasSuffix(file, ".wmf"))
        return CMetaDataList::GetWindowsMetafileAspect(file);
    if (hasSuffix(file, ".emf"))
        return CMetaDataList::GetEnhMetafileAspect(file);
    // size() takes the size from the image's header where the format allows it, without decoding
    // the pixels. An unknown size counts as square, 50.
    const QSize size = QImageReader(file).size();
    if (!size.isValid() || size.height() <= 0)
        return 50;
    // A header may name a width of tens of millions (a damaged file, or a
    // band a pixel high): the shape is worked out wide and kept within an
    // int, as the metafiles' is.
    return int(std::min<qint64>(qint64(size.width()) * 50 / size.height(), std::numeric_limits<int>::max()));
}

// In a 100 x 100 box, aspect 100 (twice as wide as high) gives 100 x 50, moved down 25; aspect 25
// gives 50 x 100, moved right 25.
QRect CPictureBox::FitPicture(const QRect& box, int aspect)
{
    const int w = qAbs(box.width());
    const int h = qAbs(box.height());
    // Both values are divisors below.
    if (aspect <= 0 || h == 0)
        return box;
    int width = w, height = h;
    if (aspect * 0.02 >= double(w) / h)
        height = w * 50 / aspect;
    else
        width = h * aspect / 50;
    return QRect(box.left() + (w - width) / 2, box.top() + (h - height) / 2, width, height);
}

void CPictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (m_colourSample) {
        p.fillRect(rect(), fromRef(m_colour));
        return;
    }
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(m_selected ? QColor(255, 0, 0) : QColor(0, 0, 0), 1));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's size, so
    // without the -1 they would be clipped.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_file.isEmpty() || !m_file.contains(QLatin1Char('.')))
        return;
    const QRect target = FitPicture(inner, Aspect(m_file));
    if (hasSuffix(m_file, ".wmf")) {
        // The .wmf player takes its black from the colour list.
        CColourList colours{{0, m_colour & 0xFFFFFF}, {0xFFFFFF, 0xFFFFFF}};
        CMetaDataList::PlayWindowsMetafile(m_file, p, target, -1, 0xFFFFFF, m_colour, &colours, 0, nullptr);
    }
    else if (hasSuffix(m_file, ".emf"))
        CMetaDataList::PlayEnhMetafile(m_file, p, target, 0xFFFFFF, m_colour, nullptr, false, 0, nullptr);
    else {
        const QImage image(m_file);
        if (!image.isNull())
            p.drawImage(target, image);
    }
}

void CPictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

#include "moc_CPictureBox.cpp"
