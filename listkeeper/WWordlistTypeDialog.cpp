/*
 * Asks for the format to save in and, for the compiled one, the wordlist type. The radio buttons
 * other than .TYKF stand in m_choices, types at 0 to 3 and formats at 4 to 6, and that order
 * carries the result: choice turns a position into a Choice by adding one. Layout, grouping and
 * the two hide methods rely on the same positions, so a new button means changing them together.
 */
#include "WWordlistTypeDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

WWordlistTypeDialog::WWordlistTypeDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WWordlistTypeDialogClass"));
    setWindowTitle(tr("Save as"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    auto* label = new QLabel(tr("Please choose the type of wordlist to save as:"), this);
    label->setObjectName(QStringLiteral("labelChooseResource"));
    layout->addWidget(label, 0, 0);
    auto* formats = new QGroupBox(tr("Wordlist format"), this);
    formats->setObjectName(QStringLiteral("groupBoxWordlistFmt"));
    auto* formatLayout = new QGridLayout(formats);
    formatLayout->setObjectName(QStringLiteral("gridLayout1"));
    auto* types = new QGroupBox(tr("Wordlist type"), formats);
    types->setObjectName(QStringLiteral("groupBoxWordlistType"));
    auto* typeLayout = new QVBoxLayout(types);
    typeLayout->setObjectName(QStringLiteral("vboxLayout"));
    // The choices in the order of Choice, from Topic on; the compiled format
    // itself is a choice of its own, which only enables the types.
    const QList<std::pair<QString, QString>> items = {
        {QStringLiteral("radioButtonTopicWordlist"), tr("Topic Wordlist")},
        {QStringLiteral("radioButtonSymbolSetWordlist"), tr("Symbol set wordlist")},
        {QStringLiteral("radioButtonUserWordlist"), tr("User wordlist")},
        {QStringLiteral("radioButtonLexicalWordlist"), tr("Lexical wordlist")},
        {QStringLiteral("radioButtonTYK"), tr(".TYK")},
        {QStringLiteral("radioButtonMOX"), tr(".MOX")},
        {QStringLiteral("radioButtonTYKID"), tr(".TYKID")}};
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i).second, i < 4 ? types : formats);
        r->setObjectName(items.at(i).first);
        if (i < 4)
            typeLayout->addWidget(r);
        else
            formatLayout->addWidget(r, i - 3, 0, 1, 2);
        m_choices << r;
    }
    m_compiled = new QRadioButton(tr(".TYKF"), formats);
    m_compiled->setObjectName(QStringLiteral("radioButtonTYKF"));
    formatLayout->addWidget(m_compiled, 0, 0, Qt::AlignTop);
    formatLayout->addWidget(types, 0, 1);
    // Two groups let one format and one type be checked at the same time; in a single group,
    // choosing a type would uncheck .TYKF.
    auto* formatGroup = new QButtonGroup(this);
    formatGroup->addButton(m_compiled);
    for (int i = 4; i < m_choices.size(); ++i)
        formatGroup->addButton(m_choices.at(i));
    auto* typeGroup = new QButtonGroup(types);
    for (int i = 0; i < 4; ++i)
        typeGroup->addButton(m_choices.at(i));
    m_compiled->setChecked(true);
    m_choices.first()->setChecked(true);
    // Choosing another format disables the types but keeps the checked one, which counts again
    // when .TYKF is chosen. The connection can follow the first setChecked because the box starts
    // enabled.
    connect(m_compiled, &QRadioButton::toggled, types, &QWidget::setEnabled);
    layout->addWidget(formats, 1, 0);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("hboxLayout"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addStretch();
    row->addWidget(buttons);
    row->addStretch();
    layout->addLayout(row, 2, 0);
    // Both options start hidden; the calls need m_choices to be filled already.
    hideLexicalOption(false);
    hideTykidOption(false);
}

// The argument is the visibility wanted: true shows the button at position 3, false hides it.
void WWordlistTypeDialog::hideLexicalOption(bool shown)
{
    m_choices.at(3)->setVisible(shown);
}

// Works the same way for the .TYKID button at position 6.
void WWordlistTypeDialog::hideTykidOption(bool shown)
{
    m_choices.at(6)->setVisible(shown);
}

WWordlistTypeDialog::Choice WWordlistTypeDialog::choice() const
{
    // With the compiled format, the type checked; else the format.
    const int first = m_compiled->isChecked() ? 0 : 4;
    const int last = m_compiled->isChecked() ? 4 : int(m_choices.size());
    // .MOX at position 5 gives Choice(6), and the user wordlist at position 2 gives Choice(3).
    // isHidden tells only whether the button itself was hidden, so the answer also holds after the
    // dialog has closed, when isVisible would be false for all of them. A checked button that was
    // hidden afterwards is passed over, which ends in NoChoice.
    for (int i = first; i < last; ++i)
        if (m_choices.at(i)->isChecked() && !m_choices.at(i)->isHidden())
            return Choice(i + 1);
    return NoChoice;
}

#include "moc_WWordlistTypeDialog.cpp"
