/*
 * Collects how symbols are to be displayed, using one group of radio buttons per property with a
 * "leave" choice in each. The constructor builds the groups, and the readers turn the checked
 * buttons into flags with separate bits, so that the results can be added into one word. Symbols
 * on, colour on, a line colour and a skin tone give 1 + 8 + 32 + 128 = 169; leaving everything
 * gives 2 + 16 + 64 + 256 = 338. The line colour differs from the rest: it has a single button,
 * and a signal from the colour picker unchecks it. Where the change applies is asked of the
 * embedded WApplyToWidget.
 */
#include "WSymbolDisplay.h"

#include "PellixGuiApp.h"
#include "QtColorPicker.h"
#include "WApplyToWidget.h"
#include "WSubdocument.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Looks the text up under the context "WSymbolDisplayClass", which tr() would not use, since it
// takes the class name. The context has to match the translation entries; a text without a
// translation comes back unchanged.
QString symbolDisplayText(const char* text)
{
    return QCoreApplication::translate("WSymbolDisplayClass", text);
}

// The swatches of the six skin tones, in the order of their values.
const QColor skinSwatches[6] = {QColor(246, 227, 217), QColor(225, 202, 176), QColor(255, 255, 255),
                                QColor(207, 151, 109), QColor(156, 109, 78),  QColor(255, 175, 128)};
} // namespace

WSymbolDisplay::WSymbolDisplay(WSubdocument* subdocument, QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WSymbolDisplayClass"));
    setWindowTitle(symbolDisplayText("Symbol Display"));
    // Just a starting size: showEvent replaces it with the size hint when the program shows the
    // dialog.
    resize(396, 457);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(symbolDisplayText("Mark the properties you wish to change. Then set where the changes "
                                               "should apply. If you have stages you can choose to apply the settings "
                                               "to the document or any stage."),
                             this);
    intro->setObjectName(QStringLiteral("label_4"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Builds one box of three exclusive buttons and stores them in out. The order of names and
    // texts is a rule: the readers and setters take index 0 as on, 1 as off and 2 as leave.
    auto threeWay = [&](const char* boxName, const char* title, QRadioButton** out, const char* const names[3],
                        const char* const texts[3]) {
        auto* box = new QGroupBox(symbolDisplayText(title), this);
        box->setObjectName(QLatin1String(boxName));
        auto* grid = new QGridLayout(box);
        auto* group = new QButtonGroup(box);
        for (int i = 0; i < 3; ++i) {
            out[i] = new QRadioButton(symbolDisplayText(texts[i]), box);
            out[i]->setObjectName(QLatin1String(names[i]));
            grid->addWidget(out[i], 0, i);
            group->addButton(out[i]);
        }
        layout->addWidget(box);
    };
    static const char* const symbolNames[3] = {"showSymbolsYesRadio", "showSymbolsNoRadio", "showSymbolsSameRadio"};
    static const char* const symbolTexts[3] = {"Symbols on", "Symbols off", "Leave as currently set"};
    threeWay("groupBox", "Show symbols", m_symbols, symbolNames, symbolTexts);
    static const char* const colourNames[3] = {"showInColorYesRadio", "showInColorNoRadio", "showInColorSameRadio"};
    static const char* const colourTexts[3] = {"Colour on", "Monochrome", "Leave as currently set"};
    threeWay("groupBox_2", "Show symbols in colour", m_colour, colourNames, colourTexts);

    auto* skinBox = new QGroupBox(symbolDisplayText("Skin tones"), this);
    skinBox->setObjectName(QStringLiteral("groupBox_3"));
    auto* skinGrid = new QGridLayout(skinBox);
    auto* skinGroup = new QButtonGroup(skinBox);
    for (int i = 0; i < 6; ++i) {
        auto* swatch = new QFrame(skinBox);
        // The swatches are named frame_2 to frame_7, while the buttons beneath them are skinRadio1
        // to skinRadio6, so the two numbers differ by one for the same tone.
        swatch->setObjectName(QStringLiteral("frame_%1").arg(i + 2));
        swatch->setFrameShape(QFrame::StyledPanel);
        swatch->setFrameShadow(QFrame::Raised);
        // Without this the swatch would not paint its own background, and the Window colour set in
        // its palette would not show.
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, skinSwatches[i]);
        swatch->setPalette(palette);
        swatch->setMinimumSize(24, 24);
        skinGrid->addWidget(swatch, 0, i);
        m_skin[i] = new QRadioButton(skinBox);
        m_skin[i]->setObjectName(QStringLiteral("skinRadio%1").arg(i + 1));
        skinGrid->addWidget(m_skin[i], 1, i);
        skinGroup->addButton(m_skin[i]);
    }
    // The seventh button has no swatch above it. Its index 6 lies just past the tones 0 to 5,
    // which is why skinTone() stops before it.
    m_skin[6] = new QRadioButton(symbolDisplayText("Leave as currently set"), skinBox);
    m_skin[6]->setObjectName(QStringLiteral("skinToneSameRadio"));
    skinGrid->addWidget(m_skin[6], 1, 6);
    skinGroup->addButton(m_skin[6]);
    layout->addWidget(skinBox);

    auto* lineBox = new QGroupBox(symbolDisplayText("Symbol line colour"), this);
    lineBox->setObjectName(QStringLiteral("groupBox_4"));
    auto* lineGrid = new QGridLayout(lineBox);
    auto* lineLabel = new QLabel(symbolDisplayText("Click to choose line colour"), lineBox);
    lineLabel->setObjectName(QStringLiteral("label_3"));
    lineGrid->addWidget(lineLabel, 0, 0);
    m_picker = new QtColorPicker(lineBox);
    m_picker->setObjectName(QStringLiteral("colorPickerBtn"));
    m_picker->setColorDialogEnabled(true);
    lineGrid->addWidget(m_picker, 0, 1);
    m_lineSame = new QRadioButton(symbolDisplayText("Leave as currently set"), lineBox);
    m_lineSame->setObjectName(QStringLiteral("lineColorSameRadio"));
    // Alone in its group: unchecked only by picking a colour.
    m_lineSame->setAutoExclusive(false);
    lineGrid->addWidget(m_lineSame, 0, 2);
    layout->addWidget(lineBox);

    m_applyTo = new WApplyToWidget(this);
    m_applyTo->setObjectName(QStringLiteral("applyToWidget"));
    layout->addWidget(m_applyTo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_picker->setStandardColors();
    connect(m_picker, &QtColorPicker::colorChanged, this, &WSymbolDisplay::colorChanged);
    m_lineSame->setChecked(true);
    // With no subdocument, or one whose line colour is invalid, the picker is given no starting
    // colour.
    if (subdocument && subdocument->symbolLineColour().isValid())
        m_picker->setCurrentColor(subdocument->symbolLineColour());
    setShowSymbols();
    setShowInColor();
    setShowSkinTone();
    if (PellixGuiApp::exists() && PellixGuiApp::app().useMode()) {
        m_applyTo->resize(m_applyTo->sizeHint());
        resize(sizeHint());
    }
}

WSymbolDisplay::~WSymbolDisplay() = default;

// Gives null for an unknown group or a choice outside the group's range, so callers have to check
// the result. Group 3 has one button and ignores choice.
QRadioButton* WSymbolDisplay::radio(int group, int choice) const
{
    switch (group) {
    case 0: return choice >= 0 && choice < 3 ? m_symbols[choice] : nullptr;
    case 1: return choice >= 0 && choice < 3 ? m_colour[choice] : nullptr;
    case 2: return choice >= 0 && choice < 7 ? m_skin[choice] : nullptr;
    case 3: return m_lineSame;
    default: return nullptr;
    }
}

void WSymbolDisplay::setShowSymbols() { m_symbols[2]->setChecked(true); }
void WSymbolDisplay::setShowInColor() { m_colour[2]->setChecked(true); }
void WSymbolDisplay::setShowLineColor() { m_lineSame->setChecked(true); }
void WSymbolDisplay::setShowSkinTone() { m_skin[6]->setChecked(true); }

// Off is 0 and so adds nothing to the combined word: it shows there as the absence of both 1 and
// 2. If neither of the first two buttons is checked, the answer is to leave the setting.
int WSymbolDisplay::showSymbols() const
{
    return m_symbols[0]->isChecked() ? 1 : m_symbols[1]->isChecked() ? 0 : 2;
}

// Unlike showSymbols(), each answer here has a bit of its own, so monochrome is visible in the
// word as 4.
int WSymbolDisplay::showInColor() const
{
    return m_colour[0]->isChecked() ? 8 : m_colour[1]->isChecked() ? 4 : 16;
}

int WSymbolDisplay::showLineColor() const { return m_lineSame->isChecked() ? 64 : 32; }
// Tells whether a tone applies, not which one; that comes from skinTone(). The button group is
// exclusive, so 256 here goes together with -1 there.
int WSymbolDisplay::showSkinTone() const { return m_skin[6]->isChecked() ? 256 : 128; }

// The button's index is the tone's value: the third button checked gives 2. Callers must handle -1
// before using the result as an index.
int WSymbolDisplay::skinTone() const
{
    for (int i = 0; i < 6; ++i)
        if (m_skin[i]->isChecked())
            return i;
    return -1;
}

// The colour is stored before the "leave" button is unchecked, so code reacting to that button
// already finds the new colour. Checking "leave" again does not erase the stored colour;
// showLineColor() decides whether it counts, and it is an invalid QColor until this slot first
// runs.
void WSymbolDisplay::colorChanged(const QColor& colour)
{
    m_lineColour = colour;
    m_lineSame->setChecked(false);
}

bool WSymbolDisplay::mainDocSelected() const { return m_applyTo->writingDocumentSelected(); }
// The four stage tests differ just in the position looked up among the selected widgets: 4 north,
// 1 south, 3 east, 2 west. The numbers must agree with the positions WApplyToWidget reports.
bool WSymbolDisplay::northStageSelected() const { return m_applyTo->widgetsSelected().contains(WBorderLayout::Position(4)); }
bool WSymbolDisplay::southStageSelected() const { return m_applyTo->widgetsSelected().contains(WBorderLayout::Position(1)); }
bool WSymbolDisplay::eastStageSelected() const { return m_applyTo->widgetsSelected().contains(WBorderLayout::Position(3)); }
bool WSymbolDisplay::westStageSelected() const { return m_applyTo->widgetsSelected().contains(WBorderLayout::Position(2)); }

void WSymbolDisplay::showEvent(QShowEvent* event)
{
    WDialogBase::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps a size the user has set by hand.
    if (!event->spontaneous())
        resize(sizeHint());
}

#include "moc_WSymbolDisplay.cpp"
