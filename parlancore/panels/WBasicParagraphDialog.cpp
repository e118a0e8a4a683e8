/*
 * Builds the paragraph settings dialog and sends each change to WParagraphLayoutActions as the
 * user makes it. The constructor lays out three tabs, loads the values of the paragraph at the
 * cursor, and only then connects most of the controls, so that loading sends nothing. The change
 * slots update a member or field, refresh the buttons through the check methods and pass the value
 * on. A macro opened at the end of the constructor spans these live changes: accept() closes it
 * and reject() cancels it. The save methods write defaults to the settings store and leave the
 * paragraph alone.
 */
#include "WBasicParagraphDialog.h"

#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WIconProvider.h"
#include "WParagraph.h"
#include "WParagraphLayoutActions.h"
#include "WServiceRegistry.h"
#include "WSimpleTabPreviewWidget.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A button with its caption underneath, as the form lays them out.
QWidget* captioned(QWidget* button, const QString& caption, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // Adding the button to this layout makes the holder its parent, whichever widget it was
    // created under.
    column->addWidget(button, 0, Qt::AlignHCenter);
    auto* label = new QLabel(caption, holder);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(label);
    return holder;
}

QSpinBox* paragraphSpin(const char* name, int low, int high, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The range is set before the value, and each range used here includes the starting value 1.
    spin->setRange(low, high);
    spin->setValue(1);
    return spin;
}

QComboBox* applyToCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setFocusPolicy(Qt::NoFocus);
    combo->setContextMenuPolicy(Qt::NoContextMenu);
    // The order matters: index 0 is the current paragraph and index 1 the whole document, which
    // callers read as currentIndex() > 0.
    combo->addItems({WBasicParagraphDialog::tr("Current Paragraph"), WBasicParagraphDialog::tr("Whole Document")});
    return combo;
}
} // namespace

QToolButton* WBasicParagraphDialog::iconButton(const char* name, const char* icon, bool checkable)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(checkable);
    button->setFixedSize(48, 48);
    button->setIconSize(QSize(40, 40));
    // Without an icon provider the button has no icon but still works.
    if (WIconProvider* icons = WServiceRegistry::get<WIconProvider>())
        button->setIcon(icons->icon(QLatin1String(icon)));
    return button;
}

WBasicParagraphDialog::WBasicParagraphDialog(QWidget* parent) : WDialogBase(parent)
{
    // While this is set, the change slots pass each new value on at once instead of only updating
    // the form.
    m_live = true;
    setObjectName(QStringLiteral("WBasicParagraphDialogClass"));
    resize(345, 508);
    setModal(true);
    setWindowTitle(tr("Paragraph Settings"));
    auto* outer = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    outer->addWidget(tabWidget);

    // Text tab.
    auto* textTab = new QWidget;
    auto* textLayout = new QGridLayout(textTab);
    auto* alignGroup = new QGroupBox(tr("Alignment"), textTab);
    auto* alignRow = new QHBoxLayout(alignGroup);
    leftAlignButton = iconButton("leftAlignButton", "align-left", true);
    centreAlignButton = iconButton("centreAlignButton", "align-centre", true);
    rightAlignButton = iconButton("rightAlignButton", "align-right", true);
    alignRow->addWidget(captioned(leftAlignButton, tr("Left"), alignGroup));
    alignRow->addWidget(captioned(centreAlignButton, tr("Centre"), alignGroup));
    alignRow->addWidget(captioned(rightAlignButton, tr("Right\n"), alignGroup));
    textLayout->addWidget(alignGroup, 0, 0, 1, 2);

    auto* indentGroup = new QGroupBox(tr("Indent"), textTab);
    auto* indentRow = new QHBoxLayout(indentGroup);
    indentLessButton = iconButton("indentLessButton", "decreaseIndent", false);
    indentMoreButton = iconButton("indentMoreButton", "increaseIndent", false);
    indentEdit = new QLineEdit(indentGroup);
    indentEdit->setObjectName(QStringLiteral("indentEdit"));
    indentEdit->setReadOnly(true);
    indentEdit->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 14));
    indentEdit->setAlignment(Qt::AlignCenter);
    indentEdit->setMaximumWidth(48);
    indentRow->addWidget(captioned(indentLessButton, tr("Less"), indentGroup));
    indentRow->addWidget(indentEdit, 0, Qt::AlignTop);
    indentRow->addWidget(captioned(indentMoreButton, tr("More\n"), indentGroup));
    textLayout->addWidget(indentGroup, 1, 0);

    auto* bulletGroup = new QGroupBox(tr("Bullet Points"), textTab);
    auto* bulletRow = new QHBoxLayout(bulletGroup);
    bulletOnButton = new QPushButton(tr("On"), bulletGroup);
    bulletOnButton->setObjectName(QStringLiteral("bulletOnButton"));
    bulletOnButton->setCheckable(true);
    bulletOffButton = new QPushButton(tr("Off"), bulletGroup);
    bulletOffButton->setObjectName(QStringLiteral("bulletOffButton"));
    bulletOffButton->setCheckable(true);
    // The two bullet buttons are not an exclusive group, so their opposite states are set by hand
    // here and wherever they change.
    bulletOffButton->setChecked(true);
    bulletRow->addWidget(bulletOnButton);
    bulletRow->addWidget(bulletOffButton);
    textLayout->addWidget(bulletGroup, 1, 1);

    auto* leadingGroup = new QGroupBox(tr("Leading"), textTab);
    auto* leadingGrid = new QGridLayout(leadingGroup);
    wordSpacingSpinner = paragraphSpin("wordSpacingSpinner", 1, 5, leadingGroup);
    lineSpinner = paragraphSpin("lineSpinner", 1, 5, leadingGroup);
    applyLeadingCombo = applyToCombo("applyLeadingCombo", leadingGroup);
    // The space between paragraphs may be 0, unlike the word and line values, which start at 1.
    paraSpacingSpinner = paragraphSpin("paraSpacingSpinner", 0, 4, leadingGroup);
    saveLeadingBtn = new QPushButton(tr("Save these leading values as default"), leadingGroup);
    saveLeadingBtn->setObjectName(QStringLiteral("saveLeadingBtn"));
    auto* line = new QFrame(leadingGroup);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    leadingGrid->addWidget(new QLabel(tr("Spacing between words or symbols"), leadingGroup), 0, 0);
    leadingGrid->addWidget(wordSpacingSpinner, 0, 1);
    leadingGrid->addWidget(new QLabel(tr("Line spacing"), leadingGroup), 1, 0);
    leadingGrid->addWidget(lineSpinner, 1, 1);
    leadingGrid->addWidget(new QLabel(tr("Apply to:"), leadingGroup), 2, 0);
    leadingGrid->addWidget(applyLeadingCombo, 2, 1);
    leadingGrid->addWidget(line, 3, 0, 1, 2);
    leadingGrid->addWidget(new QLabel(tr("Extra space between paragraphs"), leadingGroup), 4, 0);
    leadingGrid->addWidget(paraSpacingSpinner, 4, 1);
    leadingGrid->addWidget(saveLeadingBtn, 5, 0, 1, 2);
    textLayout->addWidget(leadingGroup, 2, 0, 1, 2);
    tabWidget->addTab(textTab, tr("&Text"));

    // Tabs tab.
    auto* tabsTab = new QWidget;
    auto* tabsLayout = new QVBoxLayout(tabsTab);
    auto* tabsGroup = new QGroupBox(tr("Number of tab columns across the page"), tabsTab);
    auto* tabsGroupLayout = new QVBoxLayout(tabsGroup);
    auto* tabsRow = new QHBoxLayout;
    // The buttons are stored at the index of their column count, so only entries 2 to 6 of
    // tabsButton are filled; the same bounds are used in checkTabButtons().
    for (int n = 2; n <= 6; ++n) {
        auto* button = new QToolButton(tabsGroup);
        button->setObjectName(QStringLiteral("tabsButton%1").arg(n));
        button->setText(QString::number(n));
        button->setCheckable(true);
        button->setMinimumSize(32, 32);
        tabsButton[n] = button;
        tabsRow->addWidget(button);
        // The count is captured by value, so each button keeps its own. The clicked signal comes
        // from the user only, so checkTabButtons() can tick buttons without coming back here.
        connect(button, &QToolButton::clicked, this, [this, n]() { changeTabs(n); });
    }
    tabsGroupLayout->addLayout(tabsRow);
    tabPreviewFrame = new QFrame(tabsGroup);
    tabPreviewFrame->setObjectName(QStringLiteral("tabPreviewFrame"));
    tabPreviewFrame->setFrameShape(QFrame::StyledPanel);
    tabPreviewFrame->setFrameShadow(QFrame::Sunken);
    tabPreviewFrame->setMinimumHeight(132);
    auto* previewLayout = new QVBoxLayout(tabPreviewFrame);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    tabsGroupLayout->addWidget(tabPreviewFrame);
    auto* applyTabsRow = new QHBoxLayout;
    applyTabsRow->addWidget(new QLabel(tr("Apply to:"), tabsGroup));
    applyTabsCombo = applyToCombo("applyTabsCombo", tabsGroup);
    applyTabsRow->addWidget(applyTabsCombo);
    tabsGroupLayout->addLayout(applyTabsRow);
    saveTabsBtn = new QPushButton(tr("Save this setting as default"), tabsGroup);
    saveTabsBtn->setObjectName(QStringLiteral("saveTabsBtn"));
    tabsGroupLayout->addWidget(saveTabsBtn);
    tabsLayout->addWidget(tabsGroup);
    tabsLayout->addStretch();
    tabWidget->addTab(tabsTab, tr("Tabs"));

    // Graphics tab.
    auto* graphicsTab = new QWidget;
    auto* graphicsLayout = new QVBoxLayout(graphicsTab);
    auto* wrapGroup = new QGroupBox(tr("Text wrap around graphics"), graphicsTab);
    auto* wrapRow = new QHBoxLayout(wrapGroup);
    leftWrapButton = iconButton("leftWrapButton", "wrapleft", true);
    rightWrapButton = iconButton("rightWrapButton", "wrapRight", true);
    wrapRow->addWidget(captioned(leftWrapButton, tr("To the left"), wrapGroup));
    wrapRow->addWidget(captioned(rightWrapButton, tr("To the right"), wrapGroup));
    graphicsLayout->addWidget(wrapGroup);
    auto* grAlignGroup = new QGroupBox(tr("Alignment of graphics in the paragraph"), graphicsTab);
    auto* grAlignRow = new QHBoxLayout(grAlignGroup);
    leftGrAlignButton = iconButton("leftGrAlignButton", "picleft", true);
    centreGrAlignButton = iconButton("centreGrAlignButton", "piccentre", true);
    rightGrAlignButton = iconButton("rightGrAlignButton", "picright", true);
    grAlignRow->addWidget(captioned(leftGrAlignButton, tr("Left"), grAlignGroup));
    grAlignRow->addWidget(captioned(centreGrAlignButton, tr("Centre"), grAlignGroup));
    grAlignRow->addWidget(captioned(rightGrAlignButton, tr("Right"), grAlignGroup));
    graphicsLayout->addWidget(grAlignGroup);
    graphicsLayout->addStretch();
    tabWidget->addTab(graphicsTab, tr("&Graphics"));
    tabWidget->setCurrentIndex(0);

    auto* buttons = new QHBoxLayout;
    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    previewButton = new QPushButton(tr("Preview"), this);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(previewButton);
    outer->addLayout(buttons);
    // OK and Cancel go through the overrides below, which settle the macro before the dialog ends.
    connect(okButton, &QPushButton::clicked, this, &WBasicParagraphDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &WBasicParagraphDialog::reject);

    // Initial values from the paragraph at the cursor.
    if (WCursorKeeper* keeper = WCursorKeeper::current()) {
        // Without a cursor keeper or a valid position no paragraph is taken, and the defaults
        // below fill the form.
        const WCursorPosition position = keeper->cursorPosition();
        if (position.isValid())
            m_paragraph = position.paragraph();
    }
    // The preview has to exist before checkTabButtons(tabs) runs below, or it would not get the
    // initial number of columns.
    m_tabPreview = new WSimpleTabPreviewWidget(tabPreviewFrame);
    m_tabPreview->setObjectName(QStringLiteral("tabPreview"));
    previewLayout->addWidget(m_tabPreview);

    // These values stand when there is no paragraph to read: two columns, no indent, no bullet and
    // a paragraph spacing of 1.
    int tabs = 2;
    int indent = 0;
    bool bullet = false;
    int ipLeading = 1;
    if (m_paragraph) {
        m_align = int(m_paragraph->align());
        m_wrap = int(m_paragraph->wordWrap());
        m_grAlign = int(m_paragraph->graphicAlign());
        tabs = m_paragraph->tabColumns();
        indent = m_paragraph->indent();
        bullet = m_paragraph->bullet();
        // The spin box limits the value to its range, so a level of 7 would show as 5. Its signal
        // is not connected yet, so nothing is sent back to the paragraph.
        wordSpacingSpinner->setValue(m_paragraph->horzLeadingFromBase());
        lineSpinner->setValue(m_paragraph->vertLeadingFromBase());
        // The subdocument's inter-paragraph level, where the text engine
        // tells it.
        for (QObject* o = m_paragraph->parent(); o; o = o->parent()) {
            // The nearest subdocument above the paragraph decides; the search stops there even
            // when it does not offer the method.
            if (qobject_cast<WSubdocument*>(o)) {
                int level = 1;
                // The method is looked up by name at run time, so it must be known to the
                // meta-object. A direct call is needed to get the return value, and if either step
                // fails the spacing stays 1.
                if (o->metaObject()->indexOfMethod("ipLeadingFromBase()") >= 0 &&
                    QMetaObject::invokeMethod(o, "ipLeadingFromBase", Qt::DirectConnection, Q_RETURN_ARG(int, level)))
                    ipLeading = level;
                break;
            }
        }
    }
    paraSpacingSpinner->setValue(ipLeading);
    checkAlignButtons();
    checkWrapButtons();
    checkGrAlignButtons();
    // A count outside 2 to 6 leaves all the column buttons unticked, but it is still stored and
    // shown in the preview.
    checkTabButtons(tabs);
    indentEdit->setText(QString::number(indent));
    // The indent text must already be set, as this method reads the number from the field.
    checkIndentButtons();
    bulletOnButton->setChecked(bullet);
    bulletOffButton->setChecked(!bullet);

    connect(previewButton, &QPushButton::clicked, this, &WBasicParagraphDialog::apply);
    for (QToolButton* b : {leftAlignButton, centreAlignButton, rightAlignButton})
        connect(b, &QToolButton::clicked, this, &WBasicParagraphDialog::changeAlign);
    // Changing the range for the tabs sends the whole form again through apply(), not just the tab
    // count.
    connect(applyTabsCombo, &QComboBox::currentIndexChanged, this, &WBasicParagraphDialog::apply);
    for (QToolButton* b : {leftWrapButton, rightWrapButton})
        connect(b, &QToolButton::clicked, this, &WBasicParagraphDialog::changeWrap);
    for (QToolButton* b : {leftGrAlignButton, centreGrAlignButton, rightGrAlignButton})
        connect(b, &QToolButton::clicked, this, &WBasicParagraphDialog::changeGrAlign);
    for (QToolButton* b : {indentLessButton, indentMoreButton})
        connect(b, &QToolButton::clicked, this, &WBasicParagraphDialog::changeIndent);
    if (WUndoManager* undo = WUndoManager::mgr())
        connect(this, &WBasicParagraphDialog::doAction, undo, &WUndoManager::action);
    connect(saveLeadingBtn, &QPushButton::clicked, this, &WBasicParagraphDialog::saveLeadingDefaults);
    connect(saveTabsBtn, &QPushButton::clicked, this, &WBasicParagraphDialog::saveNumberTabsDefault);
    // The three spin boxes and the leading range share one slot, which sends all the leading
    // values whichever of them changed.
    for (QSpinBox* s : {wordSpacingSpinner, lineSpinner, paraSpacingSpinner})
        connect(s, &QSpinBox::valueChanged, this, &WBasicParagraphDialog::changeLeading);
    connect(applyLeadingCombo, &QComboBox::currentIndexChanged, this, &WBasicParagraphDialog::changeLeading);
    // Each bullet button switches the other off.
    connect(bulletOnButton, &QPushButton::clicked, this, [this]() { bulletOffButton->setChecked(!bulletOnButton->isChecked()); });
    // The clicked signal does not fire on setChecked(), so the two buttons cannot set each other
    // off in a loop. Clicking the lit button turns it off and the other on.
    connect(bulletOffButton, &QPushButton::clicked, this, [this]() { bulletOnButton->setChecked(!bulletOffButton->isChecked()); });
    // The toggled signal also fires on changes made by code, so one connection on the On button is
    // enough: clicking Off unticks On, and that reaches changeBullets(). It is made after the
    // initial state is set, so opening the dialog toggles nothing.
    connect(bulletOnButton, &QPushButton::toggled, this, &WBasicParagraphDialog::changeBullets);

    // This comes last, after the form is loaded, so the macro covers only what happens while the
    // dialog is in use.
    m_macro.open();
    // With the button hidden, apply() is still reached through the range choice on the tabs page.
    previewButton->hide();
}

WBasicParagraphDialog::~WBasicParagraphDialog() = default;

void WBasicParagraphDialog::accept()
{
    // The macro is closed before the base class ends the dialog, so anything that reacts to the
    // result finds it finished.
    m_macro.close();
    WDialogBase::accept();
}

void WBasicParagraphDialog::reject()
{
    // The changes were already sent while the dialog was open, so leaving without OK has to cancel
    // the macro as well as the dialog.
    m_macro.cancel();
    WDialogBase::reject();
}

void WBasicParagraphDialog::changeAlign()
{
    // The button clicked decides the value: 0 left, 1 centre, 2 right. Any other sender leaves the
    // alignment as it was.
    QObject* from = sender();
    if (from == leftAlignButton)
        m_align = 0;
    else if (from == centreAlignButton)
        m_align = 1;
    else if (from == rightAlignButton)
        m_align = 2;
    // A click on a ticked button unticks it, so the row is set again from m_align; one button
    // stays lit even when the choice did not change.
    checkAlignButtons();
    if (m_live)
        WParagraphLayoutActions::current().setParagraphAlign(m_align);
}

void WBasicParagraphDialog::changeTabs(int numberOfTabs)
{
    // The buttons, the preview and m_numberTabs are brought up to date first, whether or not the
    // change is sent on.
    checkTabButtons(numberOfTabs);
    if (m_live)
        WParagraphLayoutActions::current().setNumberOfTabs(numberOfTabs, applyTabsCombo->currentIndex() > 0);
}

void WBasicParagraphDialog::changeWrap()
{
    // Text cannot wrap on the side where the picture sits.
    QObject* from = sender();
    // A refused choice leaves m_wrap alone, and checkWrapButtons() then undoes the click. With the
    // picture at the left and m_wrap 1, clicking the left wrap button unticks it again and keeps
    // the right one lit.
    if (from == leftWrapButton && !leftGrAlignButton->isChecked())
        m_wrap = 0;
    else if (from == rightWrapButton && !rightGrAlignButton->isChecked())
        m_wrap = 1;
    checkWrapButtons();
    if (m_live)
        WParagraphLayoutActions::current().setWrap(m_wrap);
}

void WBasicParagraphDialog::changeGrAlign()
{
    QObject* from = sender();
    if (from == leftGrAlignButton) {
        m_grAlign = 0;
        // Moving the picture to the side where the text wraps pushes the wrap to the other side:
        // picture to the left with left wrap gives m_grAlign 0 and m_wrap 1. Centring the picture
        // leaves the wrap unchanged.
        if (leftWrapButton->isChecked())
            m_wrap = 1;
    } else if (from == centreGrAlignButton) {
        m_grAlign = 1;
    } else if (from == rightGrAlignButton) {
        m_grAlign = 2;
        if (rightWrapButton->isChecked())
            m_wrap = 0;
    }
    // Both rows are refreshed, since choosing an alignment may have changed the wrap too.
    checkGrAlignButtons();
    checkWrapButtons();
    if (m_live) {
        WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
        // The wrap is sent along with the alignment for the same reason, even when only the
        // alignment changed.
        actions.setWrap(m_wrap);
        actions.setAlignGr(m_grAlign);
    }
}

void WBasicParagraphDialog::changeIndent()
{
    // The read-only field is itself the store of the current indent; there is no separate member
    // for it.
    int n = indentEdit->text().toInt();
    WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
    // The indent stays between 0 and the maximum given by the actions object. With a maximum of 4,
    // More takes 3 to 4 and then leaves it at 4.
    if (sender() == indentLessButton && n > 0)
        --n;
    else if (sender() == indentMoreButton && n < actions.getMaxIndent())
        ++n;
    // The text is written before the buttons are checked, because checkIndentButtons() works from
    // the field.
    indentEdit->setText(QString::number(n));
    checkIndentButtons();
    if (m_live)
        actions.setParaIndent(n);
}

void WBasicParagraphDialog::changeLeading()
{
    if (!m_live)
        return;
    // The range applies to word and line spacing only; the paragraph spacing below is sent without
    // one.
    const bool whole = applyLeadingCombo->currentIndex() > 0;
    WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
    actions.setHleading(wordSpacingSpinner->value(), whole);
    actions.setVleading(lineSpinner->value(), whole);
    actions.setIPleading(paraSpacingSpinner->value());
}

void WBasicParagraphDialog::changeBullets()
{
    // The action can only toggle, so it is sent just when the paragraph differs from the button.
    // If the paragraph already has a bullet and On is ticked, a toggle would remove it. Without a
    // paragraph there is nothing to compare, and nothing is sent.
    if (m_live && m_paragraph && m_paragraph->bullet() != bulletOnButton->isChecked())
        WParagraphLayoutActions::current().toggleBullet();
}

void WBasicParagraphDialog::checkAlignButtons()
{
    // Ticking buttons here sends no change, because their slots are connected to clicked and not
    // to toggled.
    leftAlignButton->setChecked(m_align == 0);
    centreAlignButton->setChecked(m_align == 1);
    rightAlignButton->setChecked(m_align == 2);
}

void WBasicParagraphDialog::checkTabButtons(int numberOfTabs)
{
    // The count is kept for apply() and saveNumberTabsDefault(), which do not look at the buttons.
    m_numberTabs = numberOfTabs;
    for (int n = 2; n <= 6; ++n)
        tabsButton[n]->setChecked(n == numberOfTabs);
    if (m_tabPreview) {
        // The preview takes one less than the number of columns: 4 columns are passed as 3.
        m_tabPreview->setNumberOfTabs(numberOfTabs - 1);
        m_tabPreview->update();
    }
}

void WBasicParagraphDialog::checkWrapButtons()
{
    // The wrap value has two states, 0 for the left button and 1 for the right, so both are set
    // from m_wrap and never from each other.
    leftWrapButton->setChecked(m_wrap == 0);
    rightWrapButton->setChecked(m_wrap == 1);
}

void WBasicParagraphDialog::checkGrAlignButtons()
{
    leftGrAlignButton->setChecked(m_grAlign == 0);
    centreGrAlignButton->setChecked(m_grAlign == 1);
    rightGrAlignButton->setChecked(m_grAlign == 2);
}

void WBasicParagraphDialog::checkIndentButtons()
{
    const int n = indentEdit->text().toInt();
    // Each button is disabled at its own end of the range: Less at 0 and More at the maximum.
    indentLessButton->setEnabled(n > 0);
    indentMoreButton->setEnabled(n < WParagraphLayoutActions::current().getMaxIndent());
}

void WBasicParagraphDialog::setSettingsStore(WXmlSettings* settings)
{
    // A store set here takes the place of the program's own; setting null goes back to that one.
    m_settings = settings;
}

WXmlSettings* WBasicParagraphDialog::settingsStore() const
{
    if (m_settings)
        return m_settings;
    // The pointer is tested before it is used, and null is a valid answer that callers must check
    // for.
    return parlancore::pcl && parlancore::pcl->hasSettings() ? &parlancore::pcl->settings() : nullptr;
}

void WBasicParagraphDialog::writeDefault(const QString& key, int value)
{
    // Without a store the default is dropped silently.
    if (WXmlSettings* settings = settingsStore()) {
        // The key is selected on every write, so the value does not depend on what the store was
        // last used for.
        settings->setKey(QStringLiteral("/defaults/usereventmanager"));
        settings->writeLocalValue(key, QString::number(value));
    }
}

void WBasicParagraphDialog::saveLeadingDefaults()
{
    // The values come straight from the spin boxes, so the defaults match what the form shows,
    // whichever range is chosen.
    writeDefault(QStringLiteral("hLeadingActual"), wordSpacingSpinner->value());
    writeDefault(QStringLiteral("vLeadingActual"), lineSpinner->value());
    writeDefault(QStringLiteral("IPLeadingActual"), paraSpacingSpinner->value());
}

void WBasicParagraphDialog::saveNumberTabsDefault()
{
    // This saves the column count as shown on the buttons, not the reduced number given to the
    // preview.
    writeDefault(QStringLiteral("numberTabs"), m_numberTabs);
}

void WBasicParagraphDialog::apply()
{
    WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
    // The whole form is sent between macroBegin() and macroEnd(), and any new setting belongs
    // between the two. Unlike the change slots, this does not look at m_live.
    actions.macroBegin(QString());
    actions.setParagraphAlign(m_align);
    actions.setWrap(m_wrap);
    actions.setAlignGr(m_grAlign);
    // The indent is read back from the field, which holds the value already limited by
    // changeIndent().
    actions.setParaIndent(indentEdit->text().toInt());
    actions.setNumberOfTabs(m_numberTabs, applyTabsCombo->currentIndex() > 0);
    // The bullet needs the same comparison as in changeBullets(): calling apply() twice must not
    // switch it back.
    if (m_paragraph && m_paragraph->bullet() != bulletOnButton->isChecked())
        actions.toggleBullet();
    const bool whole = applyLeadingCombo->currentIndex() > 0;
    actions.setHleading(wordSpacingSpinner->value(), whole);
    actions.setVleading(lineSpinner->value(), whole);
    actions.setIPleading(paraSpacingSpinner->value());
    actions.macroEnd();
    // Counts the completed calls, raised only after the macro has ended.
    ++m_appliedCount;
}

#include "moc_WBasicParagraphDialog.cpp"
