/*
 * Lets the user replace the colours of a symbol's picture and see the result at once. The
 * constructor copies the picture of the word's first symbol and ties each of its colours to a
 * picker by index. A changed picker goes through the signal mapper to modifyColour, which updates
 * the copy and the list of pairs and asks for a repaint. Painting and mouse clicks share
 * fitPreview, so a click is tested against the same rectangle the picture is drawn in. Without a
 * picture the dialog still works, with its pickers hidden and an empty preview.
 */
#include "WSymbolPaletteDialog.h"

#include "QtColorPicker.h"
#include "WGraphic.h"
#include "WMappedPicture.h"
#include "WPicword.h"
#include "WSymbol.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalMapper>
#include <QSpacerItem>

namespace {
QString paletteText(const char* text)
{
    return QCoreApplication::translate("SymbolPaletteDialog", text);
}
} // namespace

WSymbolPaletteDialog::WSymbolPaletteDialog(WPicword* picword, QWidget* parent)
    : WDialogBase(parent), m_picword(picword)
{
    setObjectName(QStringLiteral("SymbolPaletteDialog"));
    setWindowTitle(paletteText("Symbol Palette"));
    resize(485, 321);
    auto* layout = new QGridLayout(this);

    auto* left = new QVBoxLayout;
    m_previewFrame = new QFrame(this);
    m_previewFrame->setObjectName(QStringLiteral("previewFrame"));
    m_previewFrame->setFrameShape(QFrame::StyledPanel);
    m_previewFrame->setFrameShadow(QFrame::Sunken);
    m_previewFrame->setMinimumSize(200, 200);
    left->addWidget(m_previewFrame);
    left->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    m_colourGridFrame = new QFrame(this);
    m_colourGridFrame->setObjectName(QStringLiteral("colourGridFrame"));
    m_colourGridFrame->setFrameShape(QFrame::NoFrame);
    right->addWidget(m_colourGridFrame);
    right->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(right, 0, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton(paletteText("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(paletteText("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 1, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_mapper = new QSignalMapper(this);
    auto* grid = new QGridLayout(m_colourGridFrame);
    grid->setSpacing(2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Pickers are made for the whole grid and start hidden; the constructor later shows as
            // many as the picture has colours.
            auto* picker = new QtColorPicker(m_colourGridFrame, -1, true);
            picker->setStandardColors();
            connect(picker, &QtColorPicker::colorInserted, this, &WSymbolPaletteDialog::updateColours);
            grid->addWidget(picker, row, column, Qt::AlignCenter);
            picker->setEnabled(false);
            picker->hide();
            // colorChanged carries a colour but not its sender, so the mapper's map() without
            // arguments is chosen and turns the sending picker into its index.
            connect(picker, &QtColorPicker::colorChanged, m_mapper.data(), qOverload<>(&QSignalMapper::map));
            // The size before the append is the picker's own index, row * 7 + column: row 2,
            // column 3 gives 17. It must stay equal to the position in m_pickers and in
            // listColors(), because modifyColour uses it for both.
            m_mapper->setMapping(picker, int(m_pickers.size()));
            m_pickers.append(picker);
        }
    }
    connect(m_mapper.data(), &QSignalMapper::mappedInt, this, &WSymbolPaletteDialog::modifyColour);

    // The working copy: the first symbol's picture as it is shown now.
    const QList<WSymbol*> symbols = picword ? picword->listSymbols() : QList<WSymbol*>();
    WGraphic* graphic = symbols.isEmpty() || !symbols.first() ? nullptr : symbols.first()->mainGraphic();
    if (WMappedPicture* mapped = graphic ? graphic->mappedPicture() : nullptr) {
        m_picture = std::make_unique<WMappedPicture>(*mapped);
        m_size = graphic->contentsSize();
        const QList<QColor> colours = m_picture->listColors();
        // The grid holds 8 * 7 = 56 pickers, so colours past the 56th get none and cannot be
        // changed here.
        for (int i = 0; i < colours.size() && i < m_pickers.size(); ++i) {
            m_pickers.at(i)->setEnabled(true);
            m_pickers.at(i)->show();
            m_pickers.at(i)->setCurrentColor(colours.at(i));
        }
    }
    setModal(true);
}

WSymbolPaletteDialog::~WSymbolPaletteDialog() = default;

QPicture WSymbolPaletteDialog::recolouredPicture() const
{
    return m_picture ? m_picture->recoloredPicture() : QPicture();
}

// The picker that added the colour may already list it, so each list is searched first to avoid a
// double entry.
void WSymbolPaletteDialog::updateColours(const QColor& newColour)
{
    for (QtColorPicker* picker : std::as_const(m_pickers)) {
        bool known = false;
        for (const auto& entry : picker->colors())
            known = known || entry.first == newColour;
        if (!known)
            picker->insertColor(newColour, QString());
    }
}

// Relies on listColors() giving the picture's own colours in an unchanging order, even after
// mapColor. The earlier pair for the colour is removed before a new one is added: red to blue,
// then red to green, leaves just (red, green), and going back to red leaves no pair.
void WSymbolPaletteDialog::modifyColour(int colourModified)
{
    if (!m_picture || colourModified < 0 || colourModified >= m_pickers.size())
        return;
    const QList<QColor> colours = m_picture->listColors();
    if (colourModified >= colours.size())
        return;
    const QColor original = colours.at(colourModified);
    const QColor replacement = m_pickers.at(colourModified)->currentColor();
    m_picture->mapColor(original, replacement);
    m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(),
                                 [&original](const ColourPair& pair) { return pair.first == original; }),
                  m_pairs.end());
    if (original != replacement)
        m_pairs.append({original, replacement});
    update();
}

// The longer side of the picture fills the frame, then 10 pixels come off each edge. In a frame of
// 200 by 200, a picture of 100 by 100 gives 180 by 180, and one of 100 by 200 first gives 100 by
// 200, then 80 by 180. The size check also prevents a division by a zero height. A very small
// frame can yield an empty rectangle, so callers test for that.
QRect WSymbolPaletteDialog::fitPreview() const
{
    if (!m_picture || m_size.isEmpty())
        return QRect();
    const QRect frame = m_previewFrame->geometry();
    const double aspect = double(m_size.width()) / m_size.height();
    QRect fitted;
    if (aspect > 1)
        fitted.setSize(QSize(frame.width(), int(frame.width() / aspect)));
    else
        fitted.setSize(QSize(int(aspect * frame.height()), frame.height()));
    fitted.moveCenter(frame.center());
    return fitted.adjusted(10, 10, -10, -10);
}

void WSymbolPaletteDialog::paintEvent(QPaintEvent* event)
{
    WDialogBase::paintEvent(event);
    // Recomputed at each paint so that it follows the layout. The frame is a child of the dialog,
    // so its geometry is in the coordinates used both for painting here and for the mouse
    // position.
    m_previewRect = fitPreview();
    if (!m_picture || m_previewRect.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(m_previewRect.topLeft());
    const double scale = double(m_previewRect.width()) / m_size.width();
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, m_picture->recoloredPicture());
}

void WSymbolPaletteDialog::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_previewRect = fitPreview();
    if (!m_picture || m_previewRect.isEmpty() || !m_previewRect.contains(at)) {
        WDialogBase::mousePressEvent(event);
        return;
    }
    // The colour under the pointer, in the picture as it is shown.
    QImage image(m_previewRect.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents. The window colour stands in for whatever the picture
    // leaves uncovered, much as on screen.
    image.fill(palette().color(QPalette::Window));
    {
        // The scope ends the painter before the pixel is read. Scale and render hint must match
        // paintEvent, or the pixel found would differ from the one the user sees.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double scale = double(m_previewRect.width()) / m_size.width();
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, m_picture->recoloredPicture());
    }
    // The position was found to lie within the preview, so after the shift it lies within the
    // image, which has the same size.
    const QPoint inside = at - m_previewRect.topLeft();
    const QColor colour = image.pixelColor(inside);
    if (!colour.isValid())
        return;
    QtColorPicker* match = nullptr;
    for (QtColorPicker* picker : std::as_const(m_pickers)) {
        // The comparison is exact: a pixel blended by antialiasing usually matches no picker, and
        // then the popups are just closed. If two colours were replaced by the same one, the
        // picker with the lower index wins.
        if (!match && picker->isEnabled() && picker->currentColor() == colour)
            match = picker;
        else
            picker->hidePopup();
    }
    if (match)
        match->showPopup();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolPaletteDialog.cpp"
