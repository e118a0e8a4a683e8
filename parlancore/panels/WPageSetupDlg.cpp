/*
 * Shows page settings and gives them back as plain values, without touching a document itself. The
 * caller fills the controls through the setters, runs the dialog and reads the getters. Margins
 * take a longer path than the rest: showMargin() converts one to the display unit and remembers
 * the original in m_setMargins, and margin() uses that memory to undo the rounding of the display.
 * The unit comes from usesInches(), which both directions ask separately.
 */
#include "WPageSetupDlg.h"

#include "QtColorPicker.h"
#include "WAbstractSymboliser.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The spin box keeps QDoubleSpinBox's default of two decimals, and margin() rounds to hundredths
// to match. Changing the decimals here means changing that rounding too.
QDoubleSpinBox* marginSpin(const char* name, QWidget* parent)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setSingleStep(0.1);
    return spin;
}
} // namespace

WPageSetupDlg::WPageSetupDlg() : WDialogBase(nullptr)
{
    setObjectName(QStringLiteral("WPageSetupDlgClass"));
    resize(396, 275);
    setWindowTitle(tr("Page Setup"));
    auto* grid = new QGridLayout(this);

    auto* paper = new QGroupBox(tr("Paper Size"), this);
    paper->setObjectName(QStringLiteral("groupBox_20"));
    auto* paperLayout = new QVBoxLayout(paper);
    m_paperSize = new QComboBox(paper);
    m_paperSize->setObjectName(QStringLiteral("paperSizeCombo"));
    m_paperSize->setFocusPolicy(Qt::NoFocus);
    m_paperSize->setContextMenuPolicy(Qt::NoContextMenu);
    // Shape 0 is the A4 sheet: it is named as such, not as a family of sizes.
    m_paperSize->addItems({tr("A4"), tr("US Letter"), tr("US Legal"), tr("US Executive")});
    paperLayout->addWidget(m_paperSize);
    grid->addWidget(paper, 0, 0);

    auto* orientation = new QGroupBox(tr("Orientation"), this);
    orientation->setObjectName(QStringLiteral("groupBox_19"));
    auto* orientationLayout = new QVBoxLayout(orientation);
    // The two buttons exclude each other because they share the group box as parent. Neither is
    // checked until setPaperOrientation() is called.
    m_portrait = new QRadioButton(tr("Portrait"), orientation);
    m_portrait->setObjectName(QStringLiteral("orientationPortrait"));
    m_landscape = new QRadioButton(tr("Landscape"), orientation);
    m_landscape->setObjectName(QStringLiteral("orientationLandscape"));
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);
    grid->addWidget(orientation, 0, 1);

    // The title stays in centimetres: the unit follows the locale, and the
    // label would otherwise contradict the figures shown.
    auto* margins = new QGroupBox(this);
    margins->setObjectName(QStringLiteral("groupBox_21"));
    auto* marginLayout = new QGridLayout(margins);
    m_top = marginSpin("topMarginSpin", margins);
    m_left = marginSpin("leftMarginSpin", margins);
    m_right = marginSpin("rightMarginSpin", margins);
    m_bottom = marginSpin("bottomMarginSpin", margins);
    marginLayout->addWidget(m_top, 0, 1, Qt::AlignCenter);
    marginLayout->addWidget(m_left, 1, 0, Qt::AlignLeft);
    marginLayout->addWidget(m_right, 1, 2, Qt::AlignRight);
    marginLayout->addWidget(m_bottom, 2, 1, Qt::AlignCenter);
    grid->addWidget(margins, 1, 0);

    auto* colour = new QGroupBox(tr("Paper colour"), this);
    colour->setObjectName(QStringLiteral("groupBox"));
    auto* colourLayout = new QVBoxLayout(colour);
    auto* label = new QLabel(tr("Click to change paper colour"), colour);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    m_colour = new QtColorPicker(colour);
    m_colour->setObjectName(QStringLiteral("bgColorBtn"));
    m_colour->setToolTip(tr("The colour of the paper"));
    m_colour->setStandardColors();
    colourLayout->addWidget(label);
    colourLayout->addWidget(m_colour);
    grid->addWidget(colour, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Pressing Enter in the dialog then triggers OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &WPageSetupDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &WPageSetupDlg::reject);

    // Must be set before updateUnitTitle(), which writes the title through it. During construction
    // the virtual usesInches() resolves to this class's own version; an override in a subclass
    // first counts when showMargin() refreshes the title.
    m_margins = margins;
    updateUnitTitle();
}

void WPageSetupDlg::updateUnitTitle()
{
    m_margins->setTitle(usesInches() ? tr("Margins in inches") : tr("Margins in cm"));
}

WPageSetupDlg::~WPageSetupDlg() = default;

bool WPageSetupDlg::usesInches() const
{
    return WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows()) ==
           WCml::English_US;
}

// Takes tenths of a millimetre, of which 100 make a centimetre and 254 an inch. A margin of 200
// shows as 2.00 cm or, rounded by the spin box, as 0.79 inches. The unrounded margin is stored
// under the spin box's address for margin() to find.
void WPageSetupDlg::showMargin(QDoubleSpinBox* spin, int margin)
{
    updateUnitTitle();
    spin->setValue(usesInches() ? margin / 254.0 : margin / 100.0);
    m_setMargins.insert(spin, margin);
}

int WPageSetupDlg::margin(const QDoubleSpinBox* spin) const
{
    const double factor = usesInches() ? 254.0 : 100.0;
    // A margin shown and not changed comes back as it was: two decimals of
    // an inch are coarser than the tenths of a millimetre it is kept in.
    const auto set = m_setMargins.constFind(spin);
    // The stored margin is put through the same conversion and rounding as the display, then
    // compared with the figure shown. In inches 200 gives 0.79, which matches, so 200 comes back;
    // converting 0.79 directly would give 200.66 and so 201. Typing the same figure again also
    // returns the stored margin. Adding 1.0 to both sides is needed because qFuzzyCompare does not
    // work when a value is zero.
    if (set != m_setMargins.constEnd() && qFuzzyCompare(1.0 + spin->value(), 1.0 + std::round(*set / factor * 100.0) / 100.0))
        return *set;
    // Otherwise the nearest tenth of a millimetre.
    return int(std::lround(spin->value() * factor));
}

int WPageSetupDlg::paperOrientation() const
{
    return m_landscape->isChecked() ? 1 : 2;
}

// A value other than 1 or 2 leaves the present choice alone, because a checked button in an
// exclusive set ignores setChecked(false). The old choice is cleared by checking the other button.
void WPageSetupDlg::setPaperOrientation(int orientation)
{
    m_portrait->setChecked(orientation == 2);
    m_landscape->setChecked(orientation == 1);
}

// The margin setters go through showMargin() so that the exact value is remembered; writing to a
// spin box directly would lose it to rounding.
void WPageSetupDlg::setTopMargin(int value) { showMargin(m_top, value); }
void WPageSetupDlg::setBottomMargin(int value) { showMargin(m_bottom, value); }
void WPageSetupDlg::setLeftMargin(int value) { showMargin(m_left, value); }
void WPageSetupDlg::setRightMargin(int value) { showMargin(m_right, value); }
int WPageSetupDlg::topMargin() const { return margin(m_top); }
int WPageSetupDlg::bottomMargin() const { return margin(m_bottom); }
int WPageSetupDlg::leftMargin() const { return margin(m_left); }
int WPageSetupDlg::rightMargin() const { return margin(m_right); }

void WPageSetupDlg::setBgColor(const QColor& colour)
{
    m_colour->setCurrentColor(colour);
}

QColor WPageSetupDlg::bgColor() const
{
    return m_colour->currentColor();
}

#include "moc_WPageSetupDlg.cpp"
