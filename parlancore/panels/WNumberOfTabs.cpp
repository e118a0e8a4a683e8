#include "WNumberOfTabs.h"

#include "WParagraphLayoutActions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

WNumberOfTabs::WNumberOfTabs(WSubdocument* subdocument, WParagraph* paragraph, const WCursorPosition& position,
                             QWidget* parent)
    : WDialogBase(parent), m_subdocument(subdocument), m_paragraph(paragraph), m_cursorPosition(position)
{
    setObjectName(QStringLiteral("WNumberOfTabsClass"));
    resize(251, 172);
    setWindowTitle(tr("Number of Tabs"));
    auto* grid = new QGridLayout(this);
    m_tabs = new QSpinBox(this);
    m_tabs->setObjectName(QStringLiteral("tabsSpinBox"));
    m_tabs->setRange(2, 6);
    grid->addWidget(new QLabel(tr("Number of tabs across the page"), this), 0, 0);
    grid->addWidget(m_tabs, 0, 1);
    auto* applyTo = new QHBoxLayout;
    applyTo->addWidget(new QLabel(tr("Apply to:"), this));
    m_all = new QRadioButton(tr("whole document"), this);
    m_all->setObjectName(QStringLiteral("allDocument"));
    m_selected = new QRadioButton(tr("current paragraph(s)"), this);
    m_selected->setObjectName(QStringLiteral("selectedParas"));
    m_selected->setChecked(true);
    applyTo->addWidget(m_all);
    applyTo->addWidget(m_selected);
    grid->addLayout(applyTo, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* preview = new QPushButton(tr("Preview"), this);
    preview->setObjectName(QStringLiteral("apply"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(preview);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &WNumberOfTabs::accept);
    connect(cancel, &QPushButton::clicked, this, &WNumberOfTabs::reject);
    connect(preview, &QPushButton::clicked, this, &WNumberOfTabs::apply);
}

WNumberOfTabs::~WNumberOfTabs()
{
    // Closed without OK or Cancel: the macro still ends, so the undo
    // history is not left waiting for it.
    if (m_macroOpen)
        WParagraphLayoutActions::current().macroEnd();
}

void WNumberOfTabs::setNumberOfTabs(int value) { m_tabs->setValue(value); }

void WNumberOfTabs::apply()
{
    WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
    if (!m_macroOpen) {
        actions.macroBegin(QString());
        m_macroOpen = true;
    }
    actions.moveCursor(m_cursorPosition);
    actions.setNumberOfTabs(m_tabs->value(), m_all->isChecked());
    ++m_appliedCount;
}

void WNumberOfTabs::accept()
{
    apply();
    if (m_macroOpen) {
        WParagraphLayoutActions::current().macroEnd();
        m_macroOpen = false;
    }
    WDialogBase::accept();
}

void WNumberOfTabs::reject()
{
    // Everything the dialog changed is one macro: undoing it once takes
    // back exactly that, never a change made before the dialog opened.
    if (m_macroOpen) {
        WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
        actions.macroEnd();
        m_macroOpen = false;
        actions.undo();
    }
    WDialogBase::reject();
}

#include "moc_WNumberOfTabs.cpp"
