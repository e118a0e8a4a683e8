/*
 * Lays out two sets of radio buttons, one for the file format and one for the wordlist type, and
 * answers questions about what is checked. The type box follows the .TYKF button: choosing another
 * format disables the box and the buttons in it, but leaves their check marks alone. The queries
 * therefore look at more than the check mark. Two of the choices start hidden, and the caller
 * turns them on through the setters.
 */
#include "WOpenResourceDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

WOpenResourceDialog::WOpenResourceDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WOpenResourceDialogClass"));
    setWindowTitle(tr("Open a wordlist"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* label = new QLabel(tr("Please choose the type of resource to open:"), this);
    label->setObjectName(QStringLiteral("labelChooseResource"));
    layout->addWidget(label);
    auto* formats = new QGroupBox(tr("Wordlist format"), this);
    formats->setObjectName(QStringLiteral("groupBoxWordlistFmt"));
    auto* formatLayout = new QGridLayout(formats);
    formatLayout->setObjectName(QStringLiteral("gridLayout"));
    formatLayout->setSpacing(6);
    formatLayout->setContentsMargins(11, 11, 11, 11);
    // The parent given here decides which box a button belongs to, and so what disables it.
    const auto radio = [](QWidget* parent, const QString& name, const QString& text) {
        auto* r = new QRadioButton(text, parent);
        r->setObjectName(name);
        return r;
    };
    m_tykf = radio(formats, QStringLiteral("radioButtonTYKF"), tr(".TYKF"));
    formatLayout->addWidget(m_tykf, 0, 0, Qt::AlignTop);
    // The type box sits inside the format box, in the column beside .TYKF; the other formats span
    // both columns below it.
    auto* types = new QGroupBox(tr("Wordlist type"), formats);
    types->setObjectName(QStringLiteral("groupBoxWordlistType"));
    auto* typeLayout = new QVBoxLayout(types);
    typeLayout->setObjectName(QStringLiteral("vboxLayout1"));
    typeLayout->setSpacing(6);
    typeLayout->setContentsMargins(11, 11, 11, 11);
    formatLayout->addWidget(types, 0, 1);
    // These four are children of the type box, so disabling the box disables them too, which
    // isTopic(), isSymbolSet() and isUser() depend on.
    m_topic = radio(types, QStringLiteral("radioButtonTopic"), tr("Topic wordlist"));
    m_symbolSet = radio(types, QStringLiteral("radioButtonSymbolSet"), tr("Symbol set wordlist"));
    m_user = radio(types, QStringLiteral("radioButtonUser"), tr("User wordlist"));
    m_lexical = radio(types, QStringLiteral("radioButtonLexical"), tr("Lexical wordlist"));
    for (QRadioButton* r : {m_topic, m_symbolSet, m_user, m_lexical})
        typeLayout->addWidget(r);
    m_tyk = radio(formats, QStringLiteral("radioButtonTYK"), tr(".TYK"));
    formatLayout->addWidget(m_tyk, 1, 0, 1, 2);
    m_mox = radio(formats, QStringLiteral("radioButtonMOX"), tr(".MOX"));
    formatLayout->addWidget(m_mox, 2, 0, 1, 2);
    m_tykid = radio(formats, QStringLiteral("radioButtonTYKID"), tr(".TYKID"));
    formatLayout->addWidget(m_tykid, 3, 0, 1, 2);
    // Each group is exclusive on its own: picking a type leaves the format checked, and the other
    // way round.
    auto* formatGroup = new QButtonGroup(this);
    for (QRadioButton* r : {m_tykf, m_tyk, m_mox, m_tykid})
        formatGroup->addButton(r);
    auto* typeGroup = new QButtonGroup(types);
    for (QRadioButton* r : {m_topic, m_symbolSet, m_user, m_lexical})
        typeGroup->addButton(r);
    // Checked before the signal is connected, so the type box does not hear of it; it is enabled
    // from the start, which already agrees with .TYKF being checked.
    m_tykf->setChecked(true);
    m_topic->setChecked(true);
    // The wordlist types belong to the compiled format only.
    connect(m_tykf, &QRadioButton::toggled, types, &QWidget::setEnabled);
    layout->addWidget(formats);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("hboxLayout"));
    row->setSpacing(6);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Equal stretches on both sides keep the buttons in the middle.
    row->addStretch();
    row->addWidget(buttons);
    row->addStretch();
    layout->addLayout(row);
    // Hidden until the caller asks for them. Neither is a default choice, so the checked buttons
    // are ones the user can see.
    setLexicalShown(false);
    setTykidShown(false);
}

// Changes the visibility alone; the button keeps its check mark and its place in the group.
void WOpenResourceDialog::setLexicalShown(bool shown)
{
    m_lexical->setVisible(shown);
}

void WOpenResourceDialog::setTykidShown(bool shown)
{
    m_tykid->setVisible(shown);
}

// The group lets one format at most be checked, so the order of these tests does not affect the
// answer.
WOpenResourceDialog::Format WOpenResourceDialog::format() const
{
    if (m_tykf->isChecked())
        return Tykf;
    if (m_tyk->isChecked())
        return Tyk;
    if (m_mox->isChecked())
        return Mox;
    if (m_tykid->isChecked() && m_tykid->isVisible())
        return Tykid;
    return NoFormat;
}

// The check mark is not enough: after a change to .MOX the Topic button is still checked, but its
// box is disabled, so the answer is false.
bool WOpenResourceDialog::isTopic() const { return m_topic->isEnabled() && m_topic->isChecked(); }
bool WOpenResourceDialog::isSymbolSet() const { return m_symbolSet->isEnabled() && m_symbolSet->isChecked(); }
bool WOpenResourceDialog::isUser() const { return m_user->isEnabled() && m_user->isChecked(); }
bool WOpenResourceDialog::isLexicalWordlist() const { return m_lexical->isVisible() && m_lexical->isChecked(); }

#include "moc_WOpenResourceDialog.cpp"
