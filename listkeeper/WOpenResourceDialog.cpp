#include "WOpenResourceDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

WOpenResourceDialog::WOpenResourceDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WOpenResourceDialog"));
    setWindowTitle(tr("Open a wordlist"));
    setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    auto* formats = new QGroupBox(tr("Format"), this);
    auto* formatLayout = new QVBoxLayout(formats);
    const auto radio = [](QWidget* parent, QLayout* into, const QString& name, const QString& text) {
        auto* r = new QRadioButton(text, parent);
        r->setObjectName(name);
        into->addWidget(r);
        return r;
    };
    m_tykf = radio(formats, formatLayout, QStringLiteral("radioButtonTykf"), tr(".TYKF"));
    auto* types = new QGroupBox(tr("Type"), formats);
    auto* typeLayout = new QVBoxLayout(types);
    formatLayout->addWidget(types);
    m_topic = radio(types, typeLayout, QStringLiteral("radioButtonTopic"), tr("Topic"));
    m_symbolSet = radio(types, typeLayout, QStringLiteral("radioButtonSymbolSet"), tr("Symbol set"));
    m_user = radio(types, typeLayout, QStringLiteral("radioButtonUser"), tr("User"));
    m_lexical = radio(types, typeLayout, QStringLiteral("radioButtonLexical"), tr("Lexical wordlist"));
    m_tyk = radio(formats, formatLayout, QStringLiteral("radioButtonTyk"), tr(".TYK"));
    m_mox = radio(formats, formatLayout, QStringLiteral("radioButtonMox"), tr(".MOX"));
    m_tykid = radio(formats, formatLayout, QStringLiteral("radioButtonTykid"), tr("TYKID"));
    auto* formatGroup = new QButtonGroup(this);
    for (QRadioButton* r : {m_tykf, m_tyk, m_mox, m_tykid})
        formatGroup->addButton(r);
    auto* typeGroup = new QButtonGroup(this);
    for (QRadioButton* r : {m_topic, m_symbolSet, m_user, m_lexical})
        typeGroup->addButton(r);
    m_tykf->setChecked(true);
    m_topic->setChecked(true);
    connect(m_tykf, &QRadioButton::toggled, types, &QWidget::setEnabled);
    layout->addWidget(formats);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setLexicalShown(false);
    setTykidShown(false);
}

void WOpenResourceDialog::setLexicalShown(bool shown)
{
    m_lexical->setVisible(shown);
}

void WOpenResourceDialog::setTykidShown(bool shown)
{
    m_tykid->setVisible(shown);
}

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

bool WOpenResourceDialog::isTopic() const { return m_topic->isEnabled() && m_topic->isChecked(); }
bool WOpenResourceDialog::isSymbolSet() const { return m_symbolSet->isEnabled() && m_symbolSet->isChecked(); }
bool WOpenResourceDialog::isUser() const { return m_user->isEnabled() && m_user->isChecked(); }
bool WOpenResourceDialog::isLexicalWordlist() const { return m_lexical->isVisible() && m_lexical->isChecked(); }

#include "moc_WOpenResourceDialog.cpp"
