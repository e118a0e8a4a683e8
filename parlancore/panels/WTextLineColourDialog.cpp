/*
 * Builds the colour dialog and keeps its grid of colour buttons. Each button carries its colour as
 * a property, by which gridItem finds it again, and a click stores that colour in m_colour.
 * Colours new to the grid that are picked through the standard colour dialog also go into a list
 * shared by later dialogs. Each insertion lays out the whole grid again, so the grid, its layout,
 * the button group and the button for other colours must exist before the first colour is
 * inserted.
 */
#include "WTextLineColourDialog.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {
// Shared by every dialog of the run; it only grows.
QList<QColor>& sharedCustomColours()
{
    static QList<QColor> colours;
    return colours;
}

// Looks texts up in a fixed context that differs from the class name. The QT_TRANSLATE_NOOP marks
// in the colour table must use the same context, or their names are not found.
QString colourText(const char* text)
{
    return QCoreApplication::translate("TextLineColourDialog", text);
}

const char* const colourProperty = "colour";

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // A one-pixel outline is one pixel larger than the given size, so 13 reaches pixels 0 to 13,
    // the very edge of the 14-pixel image.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}
} // namespace

WTextLineColourDialog::WTextLineColourDialog(const QColor& current, QWidget* parent)
    : WDialogBase(parent), m_colour(current)
{
    setObjectName(QStringLiteral("TextLineColourDialog"));
    resize(264, 173);
    setWindowTitle(colourText("Colours"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);

    // This text stands until showLinePicker or showTextPicker replaces it, so call one of them
    // before showing the dialog.
    m_label = new QLabel(colourText("TextLabel"), this);
    m_label->setObjectName(QStringLiteral("labelChoice"));
    layout->addWidget(m_label, 0, 0);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frameColor"));
    m_frame->setMinimumSize(130, 110);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(m_frame, 1, 0);
    layout->addItem(new QSpacerItem(21, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("vboxLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* ok = new QPushButton(colourText("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(colourText("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(buttons, 0, 2, 2, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The colour grid sits in the frame without a frame of its own.
    auto* frameLayout = new QHBoxLayout(m_frame);
    frameLayout->setContentsMargins(3, 3, 3, 3);
    m_grid = new QWidget(m_frame);
    m_grid->setObjectName(QStringLiteral("colourGrid"));
    frameLayout->addWidget(m_grid);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setSpacing(1);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);

    auto* more = new QToolButton(m_grid);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setText(colourText("More..."));
    m_more = more;
    connect(more, &QToolButton::clicked, this, &WTextLineColourDialog::chooseOtherColour);

    // From here on insertColour can run, since all the widgets it uses now exist. A current colour
    // missing from the grid gets a button in this dialog but is not put in the shared list; an
    // invalid one leaves no button checked.
    setStandardColours();
    if (QAbstractButton* item = current.isValid() ? addCustomColour(current) : nullptr)
        item->setChecked(true);
}

WTextLineColourDialog::~WTextLineColourDialog() = default;

void WTextLineColourDialog::showLinePicker()
{
    m_label->setText(colourText("Symbol line colour"));
}

void WTextLineColourDialog::showTextPicker()
{
    m_label->setText(colourText("Text colour"));
}

QList<QColor> WTextLineColourDialog::gridColours() const
{
    QList<QColor> out;
    for (const QAbstractButton* item : m_items)
        out << item->property(colourProperty).value<QColor>();
    return out;
}

// Compares whole QColor values, alpha included, so a half-transparent red does not match the plain
// red.
QAbstractButton* WTextLineColourDialog::gridItem(const QColor& colour) const
{
    for (QAbstractButton* item : m_items)
        if (item->property(colourProperty).value<QColor>() == colour)
            return item;
    return nullptr;
}

// Returns a copy; changing it does not affect the shared list.
QList<QColor> WTextLineColourDialog::customColours()
{
    return sharedCustomColours();
}

// Runs at each click, before OK or Cancel. Cancel does not put the earlier colour back, so the
// value counts only after acceptance.
void WTextLineColourDialog::lineColourSelected(const QColor& colour)
{
    m_colour = colour;
}

// Adds to the shared list only, without a button in this dialog. Invalid colours and those already
// listed are ignored.
void WTextLineColourDialog::newColourAdded(const QColor& colour)
{
    if (colour.isValid() && !sharedCustomColours().contains(colour))
        sharedCustomColours().append(colour);
}

void WTextLineColourDialog::chooseOtherColour()
{
    const QColor colour = QColorDialog::getColor(m_colour, this);
    // Cancelling the standard dialog returns an invalid colour, and the present choice stays.
    if (!colour.isValid())
        return;
    // Must be asked before addCustomColour, after which the grid has the colour in any case. A
    // colour that already had a button is not added to the shared list.
    const bool known = gridItem(colour);
    QAbstractButton* item = addCustomColour(colour);
    item->setChecked(true);
    if (!known)
        newColourAdded(colour);
    // Checking a button in code does not emit clicked(), so the choice has to be stored here.
    lineColourSelected(colour);
}

void WTextLineColourDialog::setStandardColours()
{
    static const struct
    {
        Qt::GlobalColor colour;
        const char* name;
    } standard[] = {
        {Qt::black, QT_TRANSLATE_NOOP("TextLineColourDialog", "Black")},
        {Qt::white, QT_TRANSLATE_NOOP("TextLineColourDialog", "White")},
        {Qt::red, QT_TRANSLATE_NOOP("TextLineColourDialog", "Red")},
        {Qt::darkRed, QT_TRANSLATE_NOOP("TextLineColourDialog", "Dark red")},
        {Qt::green, QT_TRANSLATE_NOOP("TextLineColourDialog", "Green")},
        {Qt::darkGreen, QT_TRANSLATE_NOOP("TextLineColourDialog", "Dark green")},
        {Qt::blue, QT_TRANSLATE_NOOP("TextLineColourDialog", "Blue")},
        {Qt::darkBlue, QT_TRANSLATE_NOOP("TextLineColourDialog", "Dark blue")},
        {Qt::cyan, QT_TRANSLATE_NOOP("TextLineColourDialog", "Cyan")},
        {Qt::darkCyan, QT_TRANSLATE_NOOP("TextLineColourDialog", "Dark cyan")},
        {Qt::magenta, QT_TRANSLATE_NOOP("TextLineColourDialog", "Magenta")},
        {Qt::darkMagenta, QT_TRANSLATE_NOOP("TextLineColourDialog", "Dark magenta")},
        {Qt::yellow, QT_TRANSLATE_NOOP("TextLineColourDialog", "Yellow")},
        {Qt::darkYellow, QT_TRANSLATE_NOOP("TextLineColourDialog", "Dark yellow")},
        {Qt::gray, QT_TRANSLATE_NOOP("TextLineColourDialog", "Gray")},
        {Qt::darkGray, QT_TRANSLATE_NOOP("TextLineColourDialog", "Dark gray")},
        {Qt::lightGray, QT_TRANSLATE_NOOP("TextLineColourDialog", "Light gray")},
    };
    for (const auto& entry : standard)
        insertColour(QColor(entry.colour), colourText(entry.name));
    // These follow the named colours. A shared colour that equals a named one gets no second
    // button.
    for (const QColor& colour : sharedCustomColours())
        addCustomColour(colour);
}

// Returns the existing button if the grid has the colour, so a colour keeps its first name and
// place.
QAbstractButton* WTextLineColourDialog::addCustomColour(const QColor& colour)
{
    if (QAbstractButton* item = gridItem(colour))
        return item;
    return insertColour(colour, colourText("Custom"));
}

QAbstractButton* WTextLineColourDialog::insertColour(const QColor& colour, const QString& name)
{
    auto* item = new QToolButton(m_grid);
    item->setCheckable(true);
    item->setAutoRaise(true);
    item->setIcon(swatch(colour));
    item->setIconSize(QSize(14, 14));
    item->setToolTip(name);
    item->setAccessibleName(name);
    item->setProperty(colourProperty, colour);
    m_group->addButton(item);
    // The colour is captured by value because the reference passed in may be gone by the time of
    // the click.
    connect(item, &QToolButton::clicked, this, [this, colour] { lineColourSelected(colour); });
    m_items.append(item);
    layOutGrid();
    return item;
}

// Clearing the layout deletes its layout items, not the buttons, which belong to m_grid and are
// placed again below.
void WTextLineColourDialog::layOutGrid()
{
    // As many columns as rows, or one more; the button for other colours
    // takes the last row's whole width.
    while (m_gridLayout->count() > 0)
        delete m_gridLayout->takeAt(0);
    // Seventeen colours give a root of about 4.1 and so five columns; item 7 goes to row 1, column
    // 2. The minimum of one keeps the divisions below from dividing by zero when there are no
    // items.
    const int columns = qMax(1, int(std::ceil(std::sqrt(double(m_items.size())))));
    for (int i = 0; i < m_items.size(); ++i)
        m_gridLayout->addWidget(m_items.at(i), i / columns, i % columns);
    // The row is the item count divided by the columns, rounded up: (17 + 4) / 5 = 4, just below
    // rows 0 to 3.
    m_gridLayout->addWidget(m_more, (m_items.size() + columns - 1) / columns, 0, 1, columns);
}

#include "moc_WTextLineColourDialog.cpp"
