#include "WWordlistTypeDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

WWordlistTypeDialog::WWordlistTypeDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WWordlistTypeDialog"));
    setWindowTitle(tr("Save as"));
    auto* layout = new QVBoxLayout(this);
    auto* compiled = new QGroupBox(tr(".TYKF"), this);
    auto* compiledLayout = new QVBoxLayout(compiled);
    auto* older = new QGroupBox(tr("Other formats"), this);
    auto* olderLayout = new QVBoxLayout(older);
    const QList<std::tuple<QString, QString, bool>> items = {
        {QStringLiteral("radioButtonTopic"), tr("Topic Wordlist"), true},
        {QStringLiteral("radioButtonSymbolSet"), tr("Symbol set wordlist"), true},
        {QStringLiteral("radioButtonUser"), tr("User wordlist"), true},
        {QStringLiteral("radioButtonLexical"), tr("Lexical wordlist"), true},
        {QStringLiteral("radioButtonTyk"), tr(".TYK"), false},
        {QStringLiteral("radioButtonMox"), tr(".MOX"), false},
        {QStringLiteral("radioButtonTykid"), tr("TYKID"), false}};
    auto* group = new QButtonGroup(this);
    for (const auto& [name, text, isCompiled] : items) {
        auto* r = new QRadioButton(text, isCompiled ? compiled : older);
        r->setObjectName(name);
        (isCompiled ? compiledLayout : olderLayout)->addWidget(r);
        group->addButton(r);
        m_choices << r;
    }
    m_choices.first()->setChecked(true);
    layout->addWidget(compiled);
    layout->addWidget(older);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    hideLexicalOption(false);
    hideTykidOption(false);
}

void WWordlistTypeDialog::hideLexicalOption(bool shown)
{
    m_choices.at(3)->setVisible(shown);
}

void WWordlistTypeDialog::hideTykidOption(bool shown)
{
    m_choices.at(6)->setVisible(shown);
}

WWordlistTypeDialog::Choice WWordlistTypeDialog::choice() const
{
    for (int i = 0; i < m_choices.size(); ++i)
        if (m_choices.at(i)->isChecked() && m_choices.at(i)->isVisible())
            return Choice(i + 1);
    return NoChoice;
}

#include "moc_WWordlistTypeDialog.cpp"
