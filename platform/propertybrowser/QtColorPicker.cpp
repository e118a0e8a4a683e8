/*
 * Draws the current colour on a button and lets the user change it from a menu of colours. A click
 * or showPopup runs choose, which builds the menu from m_colors and waits until it closes. Each
 * choice goes through setCurrentColor, which stores the colour, repaints and emits colorChanged.
 */
#include "QtColorPicker.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionButton>

QtColorPicker::QtColorPicker(QWidget* parent, int columns, bool enableColorDialog)
    : QPushButton(parent)
    , m_dialogEnabled(enableColorDialog)
    , m_columns(columns)
{
    connect(this, &QPushButton::clicked, this, &QtColorPicker::choose);
}

QtColorPicker::~QtColorPicker() = default;

void QtColorPicker::insertColor(const QColor& color, const QString& text)
{
    m_colors.append({color, text});
}

// Replaces the whole list, so colours added earlier through insertColor or the dialog are dropped.
// The current colour stays as it is.
void QtColorPicker::setStandardColors()
{
    m_colors.clear();
    insertColor(Qt::black, tr("Black"));
    insertColor(Qt::white, tr("White"));
    insertColor(Qt::red, tr("Red"));
    insertColor(Qt::darkRed, tr("Dark red"));
    insertColor(Qt::green, tr("Green"));
    insertColor(Qt::darkGreen, tr("Dark green"));
    insertColor(Qt::blue, tr("Blue"));
    insertColor(Qt::darkBlue, tr("Dark blue"));
    insertColor(Qt::cyan, tr("Cyan"));
    insertColor(Qt::darkCyan, tr("Dark cyan"));
    insertColor(Qt::magenta, tr("Magenta"));
    insertColor(Qt::darkMagenta, tr("Dark magenta"));
    insertColor(Qt::yellow, tr("Yellow"));
    insertColor(Qt::darkYellow, tr("Dark yellow"));
    insertColor(Qt::gray, tr("Gray"));
    insertColor(Qt::darkGray, tr("Dark gray"));
    insertColor(Qt::lightGray, tr("Light gray"));
}

void QtColorPicker::setDisabledAppearance(int appearance)
{
    m_disabledAppearance = appearance;
    update();
}

// Setting the colour already held does nothing, so two objects that pass colours to each other
// through colorChanged do not loop.
void QtColorPicker::setCurrentColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit colorChanged(m_color);
}

// Does not return until the menu has closed, because choose runs it with exec.
void QtColorPicker::showPopup()
{
    if (!m_popup)
        choose();
}

void QtColorPicker::hidePopup()
{
    if (m_popup)
        m_popup->close();
}

bool QtColorPicker::popupVisible() const
{
    return m_popup && m_popup->isVisible();
}

// The menu lives on the stack and m_popup points to it while exec runs. The QPointer turns null
// when the menu is destroyed on return, which lets showPopup open a new one.
void QtColorPicker::choose()
{
    QMenu menu(this);
    m_popup = &menu;
    for (const auto& entry : std::as_const(m_colors)) {
        QPixmap swatch(16, 16);
        swatch.fill(entry.first);
        QAction* a = menu.addAction(QIcon(swatch), entry.second);
        const QColor c = entry.first;
        connect(a, &QAction::triggered, this, [this, c] { setCurrentColor(c); });
    }
    if (m_dialogEnabled) {
        if (!m_colors.isEmpty())
            menu.addSeparator();
        connect(menu.addAction(tr("More...")), &QAction::triggered, this, [this] {
            const QColor c = QColorDialog::getColor(m_color, this);
            // A cancelled dialog gives an invalid colour, which leaves both the list and the
            // current colour alone.
            if (!c.isValid())
                return;
            // A colour not in the list joins it, so it is offered again.
            bool known = false;
            for (const auto& entry : std::as_const(m_colors))
                known = known || entry.first == c;
            if (!known) {
                // The colour joins the list before the signals go out, so a slot that calls
                // colors() finds it there.
                insertColor(c, QString());
                emit colorInserted(c);
            }
            setCurrentColor(c);
        });
    }
    menu.exec(mapToGlobal(QPoint(0, height())));
}

void QtColorPicker::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    const QRect swatch = rect().adjusted(5, 5, -5, -5);
    // A disabled picker shows the plain button unless the appearance is 1.
    if (!isEnabled() && m_disabledAppearance != 1)
        return;
    p.fillRect(swatch, m_color);
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Button));
    // A one-pixel outline reaches one pixel past the given width and height. On a button 40 wide
    // the swatch is 30 wide, so the rectangle is passed as 29 to keep the outline on its edge.
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
}

#include "moc_QtColorPicker.cpp"
