/*
 * Lets the user pick 2 to 6 tab columns and hands the choice to the paragraph layout actions. The
 * Preview button runs apply(), and OK runs it once more before closing, so one Preview followed by
 * OK leaves m_appliedCount at 2. The changes go through m_macro, which accept() closes and
 * reject() cancels before the base class ends the dialog.
 */
#include "WNumberOfTabs.h"
#include "private/WPreviewButtonRow.h"

#include "WParagraphLayoutActions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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
    grid->addLayout(new WPreviewButtonRow(this, [this] { apply(); }), 3, 0, 1, 2);
}

WNumberOfTabs::~WNumberOfTabs() = default;

// The spin box clamps to its range, so 9 becomes 6 and 0 becomes 2.
void WNumberOfTabs::setNumberOfTabs(int value) { m_tabs->setValue(value); }

void WNumberOfTabs::apply()
{
    WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
    // Opened ahead of the change, so that the change falls inside the macro that reject() cancels.
    m_macro.open();
    // The action looks for its paragraph at the text cursor; without this, a cursor moved in the
    // meantime would send the change to another paragraph.
    actions.moveCursor(m_cursorPosition);
    actions.setNumberOfTabs(m_tabs->value(), m_all->isChecked());
    ++m_appliedCount;
}

void WNumberOfTabs::accept()
{
    apply();
    m_macro.close();
    WDialogBase::accept();
}

void WNumberOfTabs::reject()
{
    // Everything the dialog changed is one macro: undoing it once takes
    // back exactly that, never a change made before the dialog opened.
    m_macro.cancel();
    WDialogBase::reject();
}

#include "moc_WNumberOfTabs.cpp"
