/*
 * Provides the shell of a modal dialog that creates or configures a drawable, with tabs beside a
 * preview and a row of buttons below. A subclass supplies accept, reject and dialogInitialise, and
 * the last of these runs on the first show event. The preview widget and the previewed drawable
 * are held in guarded pointers, which turn null when the object dies elsewhere.
 * setPreviewDrawable, takePreviewDrawable and the destructor settle between them who deletes the
 * drawable. Undo commands and macros go to the undo manager or, without one, to the drawable
 * services.
 */
#include "WDrawableConfigurationDialog.h"

#include "WDrawableServices.h"

#include "WDialogPreviewWidget.h"
#include "WDrawable.h"
#include "WUndoManager.h"

#include <QUndoCommand>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

WDrawableConfigurationDialog::WDrawableConfigurationDialog(QWidget* parent)
    : QDialog(parent)
    , m_tabs(new QTabWidget(this))
    , m_previewBox(new QGroupBox(tr("Preview"), this))
    , m_previewFrame(new QFrame(m_previewBox))
    , m_loadDefaults(new QPushButton(tr("Load Defaults"), this))
    , m_saveDefaults(new QPushButton(tr("Save Defaults"), this))
    , m_ok(new QPushButton(tr("Create"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("WDrawableConfigurationDialogClass"));
    setWindowTitle(tr("Object Configuration"));
    setModal(true);
    resize(656, 378);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setMinimumHeight(240);
    m_previewBox->setObjectName(QStringLiteral("previewGroupBox"));
    m_previewBox->setMinimumSize(250, 250);
    m_previewBox->setMaximumSize(800, 800);
    m_previewFrame->setObjectName(QStringLiteral("previewFrame"));
    m_previewFrame->setFrameShape(QFrame::StyledPanel);
    m_previewFrame->setFrameShadow(QFrame::Sunken);
    auto* boxLayout = new QVBoxLayout(m_previewBox);
    boxLayout->setContentsMargins(9, 9, 9, 9);
    boxLayout->addWidget(m_previewFrame);
    // The frame gets its empty layout here because setPreviewWidget adds to layout() without
    // creating one.
    auto* frameLayout = new QVBoxLayout(m_previewFrame);
    frameLayout->setContentsMargins(5, 5, 5, 5);
    m_loadDefaults->setObjectName(QStringLiteral("loadDefaultsButton"));
    m_saveDefaults->setObjectName(QStringLiteral("saveDefaultsButton"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(9, 9, 9, 9);
    grid->addWidget(m_tabs, 0, 0);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_loadDefaults);
    buttons->addWidget(m_saveDefaults);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // The preview spans rows 0 and 1, beside both the tabs and the spacer, while the buttons in
    // row 2 run under both columns.
    grid->addWidget(m_previewBox, 0, 1, 2, 1);
    // Each call places its second widget right after its first, so the calls have to follow the
    // chain: tabs, OK, Cancel, Load Defaults, Save Defaults.
    setTabOrder(m_tabs, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_loadDefaults);
    setTabOrder(m_loadDefaults, m_saveDefaults);

    // These four slots are virtual, so a click reaches the subclass's version even though the
    // connection names this class.
    connect(m_ok, &QPushButton::clicked, this, &WDrawableConfigurationDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &WDrawableConfigurationDialog::reject);
    connect(m_loadDefaults, &QPushButton::clicked, this, &WDrawableConfigurationDialog::loadDefaults);
    connect(m_saveDefaults, &QPushButton::clicked, this, &WDrawableConfigurationDialog::saveDefaults);
    // Without the program's undo manager (a tool, a test) the drawable
    // services take the commands.
    if (WUndoManager* undo = WUndoManager::mgr())
        connect(this, &WDrawableConfigurationDialog::doAction, undo, &WUndoManager::action);
    else
        connect(this, &WDrawableConfigurationDialog::doAction, this,
                [](QUndoCommand* command) { WDrawableServices::current().action(command); });
}

// Must be paired with macroEnd. Both look up the undo manager at the time of the call, whereas the
// route of doAction is settled once in the constructor.
void WDrawableConfigurationDialog::macroBegin(const QString& text)
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->macroBegin(text);
    else
        WDrawableServices::current().macroBegin(text);
}

void WDrawableConfigurationDialog::macroEnd()
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->macroEnd();
    else
        WDrawableServices::current().macroEnd();
}

WDrawableConfigurationDialog::~WDrawableConfigurationDialog()
{
    // The pointer is null if the drawable is already gone, and the delete then does nothing. A
    // live drawable leaves its parent's child list as it dies, so the later destruction of the
    // children does not reach it again.
    delete m_previewDrawable.data();
}

void WDrawableConfigurationDialog::setOkButtonText(const QString& text)
{
    m_ok->setText(text);
}

int WDrawableConfigurationDialog::addPropertiesTab(QWidget* widget, const QString& title)
{
    return m_tabs->addTab(widget, title);
}

WDialogPreviewWidget* WDrawableConfigurationDialog::previewWidget() const
{
    return m_previewWidget;
}

// Takes ownership of the new widget by making it a child of the preview frame, and deletes the old
// one. Null just removes the preview. Passing the present widget again returns early, since it
// would otherwise be deleted and then used.
void WDrawableConfigurationDialog::setPreviewWidget(WDialogPreviewWidget* widget)
{
    if (widget == m_previewWidget)
        return;
    delete m_previewWidget.data();
    m_previewWidget = widget;
    if (widget) {
        widget->setParent(m_previewFrame);
        m_previewFrame->layout()->addWidget(widget);
    }
}

void WDrawableConfigurationDialog::setPreviewDrawable(WDrawable* drawable)
{
    if (drawable == m_previewDrawable)
        return;
    // A preview widget owns what it shows; otherwise the dialog does.
    if (!m_previewWidget || m_previewWidget->drawable() != m_previewDrawable)
        delete m_previewDrawable.data();
    m_previewDrawable = drawable;
    if (m_previewWidget)
        m_previewWidget->setDrawable(drawable);
}

// Asks the preview widget first. If that yields nothing, the dialog's own drawable is detached
// from its parent, so destroying the dialog cannot take it along. The result is null when neither
// has one.
WDrawable* WDrawableConfigurationDialog::takePreviewDrawable()
{
    WDrawable* d = m_previewWidget ? m_previewWidget->takeDrawable() : nullptr;
    if (!d) {
        d = m_previewDrawable;
        if (d)
            d->reparent(nullptr);
    }
    // Forgetting the drawable keeps the destructor from deleting what the caller now owns. If the
    // widget handed out a different one, the dialog keeps its own pointer.
    if (d == m_previewDrawable)
        m_previewDrawable = nullptr;
    return d;
}

void WDrawableConfigurationDialog::setDefaultButtonsVisible(bool visible)
{
    m_saveDefaults->setVisible(visible);
    m_loadDefaults->setVisible(visible);
}

void WDrawableConfigurationDialog::enableDefaultButtons(bool enable)
{
    m_saveDefaults->setEnabled(enable);
    m_loadDefaults->setEnabled(enable);
}

// Without a preview widget or a drawable in it, this does nothing and shows no message.
void WDrawableConfigurationDialog::saveDefaults()
{
    WDrawable* drawable = m_previewWidget ? m_previewWidget->drawable() : nullptr;
    if (drawable && !drawable->writeDefaults())
        QMessageBox::critical(this, tr("Save defaults failed."),
                              tr("The defaults could not be saved. Please check you have permissions to save "
                                 "defaults."),
                              QMessageBox::Ok);
}

void WDrawableConfigurationDialog::loadDefaults()
{
    if (WDrawable* drawable = m_previewWidget ? m_previewWidget->drawable() : nullptr)
        drawable->readDefaults();
}

void WDrawableConfigurationDialog::showSaveDefaultFailurePopup()
{
    QMessageBox::critical(parentWidget(), QCoreApplication::applicationName(),
                          tr("Saving defaults failed. Please check to make sure you have permission to write "
                             "defaults."),
                          QMessageBox::Ok);
}

// dialogInitialise is pure virtual and so cannot be called from this class's constructor; the
// first show is used instead. The flag is set afterwards, so initialised() still answers false
// while the subclass builds its content.
void WDrawableConfigurationDialog::showEvent(QShowEvent* event)
{
    if (!m_initialised) {
        dialogInitialise();
        m_initialised = true;
    }
    QDialog::showEvent(event);
}

#include "moc_WDrawableConfigurationDialog.cpp"
