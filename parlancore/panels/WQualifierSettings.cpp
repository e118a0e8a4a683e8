/*
 * Asks, for five kinds of qualifier, whether to switch it on, switch it off or leave it, and where
 * the change should apply. The rows are built from one table, and their index in m_rows ties
 * together the table, the resetting methods and the methods that return answers. The last two rows
 * depend on the language: they start hidden, and showEvent() names and reveals them. The language
 * member must therefore be set before the dialog is shown.
 */
#include "WQualifierSettings.h"

#include "PellixGuiApp.h"
#include "WApplyToWidget.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>

namespace {
// Holds untranslated literals; translation happens when the constructor builds the widgets. There
// is no text for the third button because its wording is the same in each row.
struct QualifierRowText
{
    const char* box;
    const char* title;
    const char* onName;
    const char* on;
    const char* offName;
    const char* off;
    const char* leaveName;
};

// The order is fixed by the code below: rows 0 to 4 are read by number in the answer methods, and
// 3 and 4 become the extra boxes. Moving an entry would attach answers to the wrong question.
const QualifierRowText qualifierRows[5] = {
    {"groupBox", "Show plurals", "pluralsYesRadio", "Plurals on", "pluralsNoRadio", "Plurals off", "pluralsSameRadio"},
    {"groupBox_2", "Show tenses", "tenseYesRadio", "Tenses on", "tenseNoRadio", "Tenses off", "tenseSameRadio"},
    {"groupBox_3", "Show comparatives and superlatives", "erEstYesRadio", "C and S on", "erEstNoRadio", "C and S off",
     "erEstSameRadio"},
    {"extraQual1Group", "Show qualifier Extra 1", "extraQual1YesRadio", "Qual 1 On", "extraQual1NoRadio", "Qual 1 Off",
     "extraQual1SameRadio"},
    {"extraQual2Group", "Show qualifier Extra 2", "extraQual2YesRadio", "Qual 2 On", "extraQual2NoRadio", "Qual 2 Off",
     "extraQual2SameRadio"},
};
} // namespace

WQualifierSettings::WQualifierSettings(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WQualifierSettingsClass"));
    // The context is spelled out here because tr() would look the text up under WQualifierSettings
    // instead.
    setWindowTitle(QCoreApplication::translate("WQualifierSettingsClass", "Qualifier Settings"));
    resize(351, 444);
    auto* grid = new QGridLayout(this);
    auto* intro = new QLabel(QCoreApplication::translate(
                                 "WQualifierSettingsClass",
                                 "Mark the qualifiers you wish to change. Then set where the changes should apply. If "
                                 "you have stages you can choose to apply the settings to the document or any stage."),
                             this);
    intro->setObjectName(QStringLiteral("label_3"));
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0);
    for (int i = 0; i < 5; ++i) {
        const QualifierRowText& t = qualifierRows[i];
        auto* box = new QGroupBox(QCoreApplication::translate("WQualifierSettingsClass", t.title), this);
        box->setObjectName(QLatin1String(t.box));
        auto* row = new QGridLayout(box);
        // An exclusive group for each row, so that a choice in one row does not clear another.
        auto* group = new QButtonGroup(box);
        auto make = [&](const char* name, const char* text, int column) {
            auto* button = new QRadioButton(QCoreApplication::translate("WQualifierSettingsClass", text), box);
            button->setObjectName(QLatin1String(name));
            row->addWidget(button, 0, column);
            group->addButton(button);
            return button;
        };
        m_rows[i].on = make(t.onName, t.on, 0);
        m_rows[i].off = make(t.offName, t.off, 1);
        m_rows[i].leave = make(t.leaveName, "Leave as currently set", 2);
        // Row 0 of the grid holds the introduction, so the boxes take rows 1 to 5, with the
        // apply-to widget and the buttons below at 6 and 7.
        grid->addWidget(box, i + 1, 0);
        if (i == 3)
            m_extra1 = box;
        if (i == 4)
            m_extra2 = box;
    }
    m_applyTo = new WApplyToWidget(this);
    m_applyTo->setObjectName(QStringLiteral("applyToWidget"));
    grid->addWidget(m_applyTo, 6, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 7, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Kept out of sight until showEvent() knows whether the language uses them.
    m_extra1->hide();
    m_extra2->hide();
    // Starting each row at "leave" means that accepting an untouched dialog asks for no change.
    for (int i = 0; i < 5; ++i)
        leave(m_rows[i]);
    // exists() has to come first, as app() is called only once it has answered true.
    if (PellixGuiApp::exists() && PellixGuiApp::app().useMode()) {
        m_applyTo->resize(m_applyTo->sizeHint());
        resize(sizeHint());
    }
}

WQualifierSettings::~WQualifierSettings() = default;

// A group outside 0 to 4 gives null. Choice 0 is on, 1 is off, and any other number gives the
// "leave" button.
QRadioButton* WQualifierSettings::radio(int group, int choice) const
{
    if (group < 0 || group > 4)
        return nullptr;
    const Row& row = m_rows[group];
    return choice == 0 ? row.on : choice == 1 ? row.off : row.leave;
}

void WQualifierSettings::leave(const Row& row)
{
    row.leave->setChecked(true);
}

// The caller supplies the three result codes, so one method serves all rows. With nothing checked
// the result is the same as for "leave".
int WQualifierSettings::answer(const Row& row, int on, int off, int leave) const
{
    if (row.on->isChecked())
        return on;
    if (row.off->isChecked())
        return off;
    return leave;
}

// These five take no value: each puts its row back to "leave", and none shows or hides a box.
void WQualifierSettings::setShowPlurals() { leave(m_rows[0]); }
void WQualifierSettings::setShowTense() { leave(m_rows[1]); }
void WQualifierSettings::setShowErEst() { leave(m_rows[2]); }
void WQualifierSettings::setQuals1() { leave(m_rows[3]); }
void WQualifierSettings::setQuals2() { leave(m_rows[4]); }

// Apart from 0 for plurals off, each answer is a separate bit, so the five can be added without
// clashing. Plurals on, tenses off and the rest left give 1 + 4 + 128 + 2048 + 16384 = 18565. The
// numbers do not follow one pattern from row to row, so they cannot be computed from the index.
int WQualifierSettings::showPlurals() const { return answer(m_rows[0], 1, 0, 2); }
int WQualifierSettings::showTense() const { return answer(m_rows[1], 8, 4, 16); }
int WQualifierSettings::showErEst() const { return answer(m_rows[2], 64, 32, 128); }
int WQualifierSettings::showQuals1() const { return answer(m_rows[3], 1024, 256, 2048); }
int WQualifierSettings::showQuals2() const { return answer(m_rows[4], 8192, 4096, 16384); }

bool WQualifierSettings::mainDocSelected() const { return m_applyTo->writingDocumentSelected(); }
// The position numbers do not run in the order of these methods and must agree with
// WBorderLayout's enumeration.
bool WQualifierSettings::northStageSelected() const { return m_applyTo->widgetsSelected().contains(WBorderLayout::Position(4)); }
bool WQualifierSettings::southStageSelected() const { return m_applyTo->widgetsSelected().contains(WBorderLayout::Position(1)); }
bool WQualifierSettings::eastStageSelected() const { return m_applyTo->widgetsSelected().contains(WBorderLayout::Position(3)); }
bool WQualifierSettings::westStageSelected() const { return m_applyTo->widgetsSelected().contains(WBorderLayout::Position(2)); }

void WQualifierSettings::setExtra(QGroupBox* group, const Row& row, const QString& title, const QString& off,
                                  const QString& on)
{
    // An empty title is the signal that the language has no such qualifier. The box is then hidden
    // with its old texts and checked button, so its answer can still be read and stays "leave"
    // unless it was changed before.
    const bool shown = !title.isEmpty();
    group->setVisible(shown);
    if (!shown)
        return;
    group->setTitle(title);
    row.off->setText(off);
    row.on->setText(on);
}

void WQualifierSettings::showEvent(QShowEvent* event)
{
    WDialogBase::showEvent(event);
    const QString pronoun = tr("Show pronoun qualifier");
    QString title1;
    QString off1;
    QString on1;
    QString title2;
    // The languages fall into groups by how many extra boxes they need: Spanish fills both, Dutch
    // only the first, and an unlisted language none. The diminutive choice therefore arrives
    // through showQuals2() for Spanish but through showQuals1() for Dutch.
    switch (language) {
    case WCml::Finnish:
    case WCml::Czech:
    case WCml::Polish:
        title1 = pronoun;
        off1 = tr("Pronoun off");
        on1 = tr("Pronoun on");
        break;
    case WCml::Italian:
    case WCml::Spanish:
    case WCml::Portuguese:
        title1 = pronoun;
        off1 = tr("Pronoun off");
        on1 = tr("Pronoun on");
        title2 = tr("Show diminutive qualifier");
        break;
    case WCml::Swedish:
    case WCml::Danish:
    case WCml::Norwegian:
    case WCml::Norwegian_NN:
        title1 = tr("Show Demonstrative qualifier");
        off1 = tr("Demonstrative off");
        on1 = tr("Demonstrative on");
        break;
    case WCml::Dutch:
        title1 = tr("Show Diminutive qualifier");
        off1 = tr("Diminutive off");
        on1 = tr("Diminutive on");
        break;
    default:
        break;
    }
    setExtra(m_extra1, m_rows[3], title1, off1, on1);
    // For languages without a second title the two texts passed here are ignored.
    setExtra(m_extra2, m_rows[4], title2, tr("Diminutive off"), tr("Diminutive on"));
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Stopping here keeps the size the user gave the window.
    if (event->spontaneous())
        return;
    if (PellixGuiApp::exists() && PellixGuiApp::app().useMode())
        m_applyTo->resize(m_applyTo->sizeHint());
    // Must follow the setExtra() calls, because the size hint depends on which boxes are visible.
    resize(sizeHint());
}

#include "moc_WQualifierSettings.cpp"
