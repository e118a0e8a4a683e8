/*
 * Lets a teacher set up the customised buttons of a launcher that is shown scaled down as a live
 * preview. setLauncherWidget supplies the launcher, and the actions on its buttons do nothing
 * useful until then. The launcher holds the list of interfaces; add, edit, remove and reorder each
 * take a copy, change it and hand it back through applyList, matching buttons to entries by
 * position. Ticking buttons in the preview runs customInterfaceHandler, which loads or clears the
 * fields and decides whether the Add button adds or applies. The chosen template is kept in
 * m_template, apart from the combo box that feeds it.
 */
#include "WSymLauncherConfigWidget.h"

#include "WCurrentInterfaceSettings.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"
#include "WCustomInterfaceInfo.h"
#include "WDesktopShortcut.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WIconProvider.h"
#include "WInterfaceButton.h"
#include "WInterfaceManager.h"
#include "WSelectionBar.h"
#include "WSymLauncher.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <type_traits>

namespace {
// Serves both as the translation context of the form's texts and as the page's object name, so
// changing it makes existing translations of these texts go unfound.
const char* const kConfigForm = "launcherTab";

// Looks a form text up under kConfigForm, whereas the messages of this class go through tr() and
// so through the class's own context. A text without a translation comes back as it was passed in.
QString configText(const char* text)
{
    return QCoreApplication::translate(kConfigForm, text);
}

// Gives an empty string when there is no core object or no directory provider. fillTemplates takes
// an empty folder to mean that there are no files to list.
QString folderOf(WDir::DirectoryIdentifier id)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(id);
}

// Without a core object or a provider the answer is false. addOrEditMode then stays with adding,
// even when exactly one button is ticked.
bool hasAllUserAccess()
{
    return parlancore::pcl && parlancore::pcl->hasDirectoryProvider()
           && parlancore::pcl->directoryProvider()->hasAllUserAccess();
}
} // namespace

WSymLauncherConfigWidget::WSymLauncherConfigWidget(QWidget* parent) : QWidget(parent)
{
    W_CALLSTACK("WSymLauncherConfigWidget::WSymLauncherConfigWidget");
    // fillTemplates looks for this value in the combo box and keeps it if found, so it has to be
    // set before the first fill.
    m_template = noInterfaceChoice();
    m_desktopFolder = folderOf(WDir::SharedDesktop);
    // Creates the widgets that the rest of the constructor uses, so it must come before the icons,
    // the preview layout and the connections.
    setupForm();
    if (parlancore::pcl)
        if (WIconProvider* icons = parlancore::pcl->iconProvider()) {
            imgFileButton->setIcon(icons->icon(QStringLiteral("open")));
            envFileButton->setIcon(icons->icon(QStringLiteral("open")));
        }
    m_previewLayout = new QVBoxLayout;
    m_previewLayout->setContentsMargins(0, 0, 0, 0);
    m_previewLayout->setSpacing(0);
    // setupForm leaves the frame without a layout; this one receives the launcher in
    // setLauncherWidget.
    mainFrame->setLayout(m_previewLayout);
    m_templateFolder = folderOf(WDir::SharedInterfaceTemplates);
    fillTemplates();

    connect(imgFileButton, &QPushButton::clicked, this, &WSymLauncherConfigWidget::openImageFileDialog);
    connect(envFileButton, &QPushButton::clicked, this, &WSymLauncherConfigWidget::openEnvironmentFileDialog);
    // This is the starting state. addOrEditMode later drops this connection and makes one to
    // either addCustomInterface or editCustomInterface.
    connect(addButton, &QPushButton::clicked, this, &WSymLauncherConfigWidget::addCustomInterface);
    connect(XMLComboBox, &QComboBox::currentTextChanged, this, &WSymLauncherConfigWidget::templateChanged);
    connect(removeButton, &QPushButton::clicked, this, &WSymLauncherConfigWidget::removeCustomInterface);
    connect(swapButton, &QPushButton::clicked, this, &WSymLauncherConfigWidget::swapCustomInterface);
    connect(desktopButton, &QPushButton::clicked, this, &WSymLauncherConfigWidget::desktopLinkCustomInterface);
    connect(docOptionCheckBox, &QCheckBox::toggled, this, &WSymLauncherConfigWidget::handleDocCheckBox);
    connect(switchOptionCheckBox, &QCheckBox::toggled, this, &WSymLauncherConfigWidget::handleSwitchCheckBox);
    connect(prevDocCheckBox, &QCheckBox::toggled, this, &WSymLauncherConfigWidget::handlePrevDocCheckBox);
    connect(prevSwitchCheckBox, &QCheckBox::toggled, this, &WSymLauncherConfigWidget::handlePrevSwitchCheckBox);
    setupConfigurator();
    setAutoFillBackground(true);
}

WSymLauncherConfigWidget::~WSymLauncherConfigWidget()
{
    // The launcher belongs to whoever made it, not to this page.
    removeLauncherWidget();
}

// This text is also the marker for "nothing chosen": it is the first entry of the combo box, and
// checkFields compares m_template with it. Both sides must get it from here, since it is
// translated, and under a context of its own.
QString WSymLauncherConfigWidget::noInterfaceChoice()
{
    return QCoreApplication::translate("WFileComboBox", "Select an interface");
}

void WSymLauncherConfigWidget::setupForm()
{
    setObjectName(QString::fromLatin1(kConfigForm));
    setWindowTitle(configText("SymLauncher Config Window"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto* title = new QLabel(configText("Launcher preview and set-up"), this);
    title->setObjectName(QStringLiteral("label"));
    grid->addWidget(title, 0, 0);
    grid->addItem(new QSpacerItem(351, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1, 1, 2);
    mainFrame = new QFrame(this);
    mainFrame->setObjectName(QStringLiteral("mainFrame"));
    mainFrame->setFrameShape(QFrame::NoFrame);
    grid->addWidget(mainFrame, 1, 0, 1, 3);

    auto* add = new QGroupBox(configText("Add button for an interface"), this);
    add->setObjectName(QStringLiteral("groupBox_2"));
    auto* al = new QGridLayout(add);
    al->setObjectName(QStringLiteral("gridLayout1"));
    auto* l2 = new QLabel(configText("Choo&se the interface"), add);
    l2->setObjectName(QStringLiteral("label_2"));
    XMLComboBox = new QComboBox(add);
    XMLComboBox->setObjectName(QStringLiteral("XMLComboBox"));
    // Keeps the combo box out of the keyboard focus chain, which is why the tab order below begins
    // at nameEdit.
    XMLComboBox->setFocusPolicy(Qt::NoFocus);
    XMLComboBox->setContextMenuPolicy(Qt::NoContextMenu);
    l2->setBuddy(XMLComboBox);
    al->addWidget(l2, 0, 0);
    al->addWidget(XMLComboBox, 0, 1, 1, 2);
    auto* l3 = new QLabel(configText("Button t&ext"), add);
    l3->setObjectName(QStringLiteral("label_3"));
    nameEdit = new QLineEdit(add);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    // The limit also applies to setText, so a longer name loaded from an existing button is cut
    // when shown: "Mathematics", with 11 characters, becomes "Mathematic".
    nameEdit->setMaxLength(10);
    nameEdit->setToolTip(configText("Input a maximum of 10 characters button name."));
    nameEdit->setWhatsThis(nameEdit->toolTip());
    l3->setBuddy(nameEdit);
    al->addWidget(l3, 1, 0);
    al->addWidget(nameEdit, 1, 1, 1, 2);
    // Builds one row of label, path field and browse button. The edit and button parameters are
    // references to pointers, so the lambda fills in the members passed to it, and they are unset
    // until their row has been built.
    auto fileRow = [&](int row, const char* labelName, const char* text, QLineEdit*& edit, const char* editName,
                       QPushButton*& button, const char* buttonName, const char* tip) {
        auto* l = new QLabel(configText(text), add);
        l->setObjectName(QLatin1String(labelName));
        auto* h = new QHBoxLayout;
        edit = new QLineEdit(add);
        edit->setObjectName(QLatin1String(editName));
        // A path can't be typed here; it comes from the file dialogs, which check it, or from the
        // button being edited.
        edit->setReadOnly(true);
        button = new QPushButton(add);
        button->setObjectName(QLatin1String(buttonName));
        button->setToolTip(configText(tip));
        button->setWhatsThis(button->toolTip());
        l->setBuddy(button);
        h->addWidget(edit);
        h->addWidget(button);
        al->addWidget(l, row, 0);
        al->addLayout(h, row, 1, 1, 2);
    };
    fileRow(2, "label_4", "Button &picture", imageEdit, "imageEdit", imgFileButton, "imgFileButton",
            "Click to link an image file to button.");
    fileRow(3, "label_5", "Environment to lin&k", envEdit, "envEdit", envFileButton, "envFileButton",
            "Click to link an environment file to button.");
    auto* settings = new QGroupBox(configText("Document and switch settings"), add);
    settings->setObjectName(QStringLiteral("groupBox_4"));
    auto* sl = new QHBoxLayout(settings);
    auto* current = new QGroupBox(configText("Include current"), settings);
    current->setObjectName(QStringLiteral("groupBox_3"));
    auto* cl = new QGridLayout(current);
    docOptionCheckBox = new QCheckBox(configText("&Document"), current);
    docOptionCheckBox->setObjectName(QStringLiteral("docOptionCheckBox"));
    switchOptionCheckBox = new QCheckBox(configText("S&witch"), current);
    switchOptionCheckBox->setObjectName(QStringLiteral("switchOptionCheckBox"));
    cl->addWidget(docOptionCheckBox, 0, 0);
    cl->addWidget(switchOptionCheckBox, 1, 0);
    auto* previous = new QGroupBox(configText("Transfer previous"), settings);
    previous->setObjectName(QStringLiteral("groupBox_5"));
    auto* pl = new QHBoxLayout(previous);
    prevDocCheckBox = new QCheckBox(configText("Document"), previous);
    prevDocCheckBox->setObjectName(QStringLiteral("prevDocCheckBox"));
    prevSwitchCheckBox = new QCheckBox(configText("Switch"), previous);
    prevSwitchCheckBox->setObjectName(QStringLiteral("prevSwitchCheckBox"));
    pl->addWidget(prevDocCheckBox);
    pl->addWidget(prevSwitchCheckBox);
    sl->addWidget(current);
    sl->addWidget(previous);
    al->addWidget(settings, 4, 0, 1, 3);
    addButton = new QPushButton(configText("&Add"), add);
    addButton->setObjectName(QStringLiteral("addButton"));
    al->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 5, 0, 1, 2);
    al->addWidget(addButton, 5, 2);
    // Spans grid rows 2 and 3, so that the group of management buttons and the spacer beneath it
    // fit beside it in the third column.
    grid->addWidget(add, 2, 0, 2, 2);

    auto* manage = new QGroupBox(configText("Manage buttons"), this);
    manage->setObjectName(QStringLiteral("groupBox"));
    auto* ml = new QGridLayout(manage);
    ml->setObjectName(QStringLiteral("gridLayout3"));
    auto* l6 = new QLabel(configText("Select the required button(s) then choose the action needed"), manage);
    l6->setObjectName(QStringLiteral("label_6"));
    l6->setWordWrap(true);
    swapButton = new QPushButton(configText("&Change order"), manage);
    swapButton->setObjectName(QStringLiteral("swapButton"));
    removeButton = new QPushButton(configText("&Remove button(s )"), manage);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    desktopButton = new QPushButton(configText("Desktop &Link"), manage);
    desktopButton->setObjectName(QStringLiteral("desktopButton"));
    ml->addWidget(l6, 0, 0);
    ml->addWidget(swapButton, 1, 0);
    ml->addWidget(removeButton, 2, 0);
    ml->addWidget(desktopButton, 3, 0);
    grid->addWidget(manage, 2, 2);
    grid->addItem(new QSpacerItem(118, 71, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 2);
    // Each call places its second widget directly after its first, so the pairs have to run down
    // the chain in this order. A widget added to the form needs its own link here.
    setTabOrder(nameEdit, imageEdit);
    setTabOrder(imageEdit, imgFileButton);
    setTabOrder(imgFileButton, envEdit);
    setTabOrder(envEdit, envFileButton);
    setTabOrder(envFileButton, docOptionCheckBox);
    setTabOrder(docOptionCheckBox, switchOptionCheckBox);
    setTabOrder(switchOptionCheckBox, addButton);
    setTabOrder(addButton, swapButton);
    setTabOrder(swapButton, removeButton);
    setTabOrder(removeButton, desktopButton);
}

void WSymLauncherConfigWidget::setTemplateFolder(const QString& folder)
{
    m_templateFolder = folder;
    fillTemplates();
}

// Rebuilds the list from the files now in the folder, sorted by name, below the "nothing chosen"
// entry. The previous choice survives if its file is still there; otherwise the selection falls
// back to entry 0.
void WSymLauncherConfigWidget::fillTemplates()
{
    const QString keep = m_template;
    // clear() and addItem() change the current text, and without the blocker each change would
    // reach templateChanged and overwrite m_template. Since the signals are held back, m_template
    // is set by hand at the end.
    const QSignalBlocker block(XMLComboBox);
    XMLComboBox->clear();
    XMLComboBox->addItem(noInterfaceChoice());
    if (!m_templateFolder.isEmpty()) {
        const QStringList files =
            QDir(m_templateFolder)
                .entryList({QStringLiteral("*.") + WInterfaceManager::interfaceFileExtension()}, QDir::Files,
                           QDir::Name);
        // The entries are bare file names without a folder, and customInterfaceHandler looks up a
        // button's XMLFile() among them.
        XMLComboBox->addItems(files);
    }
    const int index = XMLComboBox->findText(keep);
    XMLComboBox->setCurrentIndex(index >= 0 ? index : 0);
    m_template = XMLComboBox->currentText();
}

// Null when no launcher is set, when it has been destroyed, or when the preview is some other kind
// of widget. Callers have to test for it.
WSymLauncher* WSymLauncherConfigWidget::launcher() const
{
    return qobject_cast<WSymLauncher*>(m_launcher.data());
}

// Replaces the preview; null just takes the old one away. Any widget can be shown, but only a
// WSymLauncher is scaled, made inert and connected to the editing controls.
void WSymLauncherConfigWidget::setLauncherWidget(QWidget* w)
{
    W_CALLSTACK("WSymLauncherConfigWidget::setLauncherWidget");
    removeLauncherWidget();
    if (!w)
        return;
    m_launcher = w;
    m_previewLayout->insertWidget(0, w);
    if (WSymLauncher* l = launcher()) {
        l->disableAllSignals();
        l->setTextScaling(true);
        l->setPreviewSizeMultiplier(0.4);
        // The level, teacher and help buttons are part of the preview but can't be edited here, so
        // they are disabled. The user bar's buttons stay enabled because ticking them selects what
        // to edit.
        for (const QPointer<WInterfaceButton>& b : l->staticInterfaces())
            if (b)
                b->setEnabled(false);
        // Follows the launcher's template folder as long as the page still has none or has the
        // program's default. A different folder given earlier through setTemplateFolder is kept.
        if (m_templateFolder.isEmpty() || m_templateFolder == folderOf(WDir::SharedInterfaceTemplates))
            setTemplateFolder(l->templateInterfaceDir());
        setupConfigurator();
    }
}

void WSymLauncherConfigWidget::removeLauncherWidget()
{
    // Taking the widget out of the layout does not delete it.
    if (m_launcher)
        m_previewLayout->removeWidget(m_launcher);
    m_launcher = nullptr;
}

// The buttons come in bar order, including hidden ones, so position i belongs to entry i of
// customInterfaces() and there can be more buttons than entries. Code that uses a position as a
// list index must check it against the size of the list.
QList<QPointer<WInterfaceButton>> WSymLauncherConfigWidget::userButtons() const
{
    WSymLauncher* l = launcher();
    return l ? l->userInterfaceButtons() : QList<QPointer<WInterfaceButton>>();
}

// The same bar seen as plain tool buttons, used for counting ticks. With no launcher or no bar the
// list is empty, so the count is 0.
QList<QPointer<WToolButton>> WSymLauncherConfigWidget::userToolButtons() const
{
    WSymLauncher* l = launcher();
    return l && l->userSelectionBar() ? l->userSelectionBar()->allButtons() : QList<QPointer<WToolButton>>();
}

// Makes the user buttons tickable and has each click re-evaluate the selection. A checkable button
// changes its state before clicked is emitted, so the handler already sees the new ticks.
void WSymLauncherConfigWidget::connectCustomInterfaceHandler()
{
    for (const QPointer<WInterfaceButton>& b : userButtons()) {
        b->setCheckable(true);
        // This runs again for buttons that may already be connected, from setupConfigurator for
        // instance. The unique connection keeps one click from running the handler twice.
        connect(b, &QAbstractButton::clicked, this, &WSymLauncherConfigWidget::customInterfaceHandler,
                Qt::UniqueConnection);
    }
}

void WSymLauncherConfigWidget::disconnectCustomInterfaceHandler()
{
    for (const QPointer<WInterfaceButton>& b : userButtons()) {
        // setChecked has no effect on a button that is not checkable, so unticking has to come
        // first.
        b->setChecked(false);
        b->setCheckable(false);
        disconnect(b, &QAbstractButton::clicked, this, &WSymLauncherConfigWidget::customInterfaceHandler);
    }
}

void WSymLauncherConfigWidget::setupConfigurator()
{
    if (!launcher())
        return;
    connectCustomInterfaceHandler();
    for (const QPointer<WInterfaceButton>& b : userButtons())
        b->setChecked(false);
    customInterfaceHandler();
}

// setChecked does not emit clicked, so the handler must be called by hand. With nothing ticked it
// puts the page back into adding and empties the fields.
void WSymLauncherConfigWidget::unselectAllCustomInterface()
{
    if (!launcher())
        return;
    for (const QPointer<WInterfaceButton>& b : userButtons())
        b->setChecked(false);
    customInterfaceHandler();
}

// Counts the buttons that are ticked, not those that could be; null entries are skipped.
int WSymLauncherConfigWidget::checkableTotal(const QList<QPointer<WToolButton>>& buttons)
{
    int n = 0;
    for (const QPointer<WToolButton>& b : buttons)
        if (b && b->isChecked())
            ++n;
    return n;
}

// Covers the fields used for adding and editing, and the Add button itself. The two "Transfer
// previous" boxes are left out because customInterfaceHandler enables them according to what the
// selected button holds.
void WSymLauncherConfigWidget::setEditingEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{addButton, XMLComboBox, nameEdit, imageEdit, envEdit,
                                                      imgFileButton, envFileButton, docOptionCheckBox,
                                                      switchOptionCheckBox})
        w->setEnabled(on);
}

// Decides what the Add button does and returns true for adding. Exactly one ticked button together
// with all-user access means editing; 0 ticked means adding; 2 or more also counts as adding, but
// with the fields and the button disabled.
bool WSymLauncherConfigWidget::addOrEditMode()
{
    const int checked = checkableTotal(userToolButtons());
    const bool add = checked != 1 || !hasAllUserAccess();
    // Drops every connection from the button to this page, whichever slot it had. Otherwise
    // connections would pile up and a single click could both add and edit.
    disconnect(addButton, nullptr, this, nullptr);
    // Undoes the disabling left by an earlier selection of several buttons, before the present
    // count is looked at.
    setEditingEnabled(true);
    if (add) {
        connect(addButton, &QPushButton::clicked, this, &WSymLauncherConfigWidget::addCustomInterface);
        addButton->setText(configText("&Add"));
        if (checked > 1)
            setEditingEnabled(false);
    } else {
        connect(addButton, &QPushButton::clicked, this, &WSymLauncherConfigWidget::editCustomInterface);
        addButton->setText(configText("&Apply"));
    }
    return add;
}

// Brings the fields into line with the ticked buttons. In adding mode everything is cleared; in
// editing mode the one ticked button is loaded. It must run after any change to the ticks or the
// list that does not come from a click.
void WSymLauncherConfigWidget::customInterfaceHandler()
{
    W_CALLSTACK("WSymLauncherConfigWidget::customInterfaceHandler");
    WSymLauncher* l = launcher();
    if (!l)
        return;
    if (addOrEditMode()) {
        // findText gives -1 when nothing matches, and index -1 would leave the box with no entry
        // selected, so the result is raised to 0. The change of text also resets m_template
        // through templateChanged.
        XMLComboBox->setCurrentIndex(std::max(0, XMLComboBox->findText(noInterfaceChoice(), Qt::MatchFixedString)));
        nameEdit->clear();
        imageEdit->clear();
        envEdit->clear();
        for (QCheckBox* c : {docOptionCheckBox, switchOptionCheckBox, prevDocCheckBox, prevSwitchCheckBox})
            c->setChecked(false);
        prevDocCheckBox->setEnabled(false);
        prevSwitchCheckBox->setEnabled(false);
        return;
    }
    // addOrEditMode returned false, so exactly one button is ticked and the loop finds it.
    WInterfaceButton* selected = nullptr;
    for (const QPointer<WInterfaceButton>& b : userButtons())
        if (b->isChecked())
            selected = b;
    const WCustomInterfaceInfo info = l->convertFrom(selected);
    // MatchFixedString ignores case, so a file name that differs just in case is still found, and
    // m_template then takes the spelling of the file on disk.
    const int index = XMLComboBox->findText(info.XMLFile(), Qt::MatchFixedString);
    if (index >= 0) {
        XMLComboBox->setCurrentIndex(index);
    } else {
        // With the box back on the "nothing chosen" entry, checkFields refuses Apply until an
        // interface is picked. The button's other values are still loaded below.
        XMLComboBox->setCurrentIndex(std::max(0, XMLComboBox->findText(noInterfaceChoice(), Qt::MatchFixedString)));
        inform(tr("Illegal button"),
               tr("The interface of the selected button has\nbeen corrupted. Please choose an interface."));
    }
    nameEdit->setText(info.buttonName());
    imageEdit->setText(info.imageFile());
    envEdit->setText(info.envFile());
    docOptionCheckBox->setChecked(false);
    switchOptionCheckBox->setChecked(false);
    // Ticked from the start when the button has document settings, so that Apply without further
    // changes keeps them. When it has none there is nothing to carry over, and the box is
    // disabled.
    prevDocCheckBox->setChecked(info.documentSettingsData());
    prevDocCheckBox->setEnabled(info.documentSettingsData());
    prevSwitchCheckBox->setChecked(info.switchSettingsData());
    prevSwitchCheckBox->setEnabled(info.switchSettingsData());
}

// This and the three handlers below keep "Include current" and "Transfer previous" from both being
// ticked for the same kind of setting; both may be off. Ticking the current document box unticks
// the previous one, whose toggled(false) reaches handlePrevDocCheckBox and does nothing there, so
// the two don't chase each other.
void WSymLauncherConfigWidget::handleDocCheckBox(bool bChecked)
{
    if (bChecked)
        prevDocCheckBox->setChecked(false);
}

void WSymLauncherConfigWidget::handleSwitchCheckBox(bool bChecked)
{
    if (bChecked)
        prevSwitchCheckBox->setChecked(false);
}

void WSymLauncherConfigWidget::handlePrevDocCheckBox(bool bChecked)
{
    if (bChecked)
        docOptionCheckBox->setChecked(false);
}

void WSymLauncherConfigWidget::handlePrevSwitchCheckBox(bool bChecked)
{
    if (bChecked)
        switchOptionCheckBox->setChecked(false);
}

// m_template is what checkFields and descriptionFromFields read, so a change of the box made with
// its signals blocked has to set it separately, as fillTemplates does.
void WSymLauncherConfigWidget::templateChanged(const QString& szText)
{
    m_template = szText;
}

void WSymLauncherConfigWidget::setCurrentDocumentSettings(WCustomInterfaceInfo& info)
{
    WCurrentInterfaceSettings::takeDocumentSettings(info);
}

void WSymLauncherConfigWidget::setCurrentSwitchSettings(WCustomInterfaceInfo& info)
{
    WCurrentInterfaceSettings::takeSwitchSettings(info);
}

// Copies the document part field by field, together with the flag that says it is present. A new
// document detail in WCustomInterfaceInfo has to be added here too, or editing a button would lose
// it.
void WSymLauncherConfigWidget::setPreviousDocumentSettings(const WCustomInterfaceInfo& from, WCustomInterfaceInfo& to)
{
    to.setFontDetails(from.fontDetails());
    to.setSymbolDetails(from.symbolDetails());
    to.setSpacingDetails(from.spacingDetails());
    to.setSpeechDetails(from.speechDetails());
    to.setSpellDetails(from.spellDetails());
    to.setColorDetails(from.colorDetails());
    to.setPaperDetails(from.paperDetails());
    to.setGraphicBrowser(from.graphicBrowser());
    to.setSymbolChooser(from.symbolChooser());
    to.setDocumentSettingsData(from.documentSettingsData());
}

// Takes the target first and the source second, the reverse of setPreviousDocumentSettings.
void WSymLauncherConfigWidget::setPreviousSwitchSettings(WCustomInterfaceInfo& to, const WCustomInterfaceInfo& from)
{
    to.setSwitchDetails(from.switchDetails());
    to.setSwitchSettingsData(from.switchSettingsData());
}

// Needs a chosen interface and at least a text or a picture for the button; the environment file
// is optional. It tells the user what is lacking, so callers just stop on false.
bool WSymLauncherConfigWidget::checkFields()
{
    const QString title = tr("Unable to add a customised interface");
    if (m_template == noInterfaceChoice()) {
        inform(title, tr("Please select a saved interface."));
        return false;
    }
    if (nameEdit->text().isEmpty() && imageEdit->text().isEmpty()) {
        inform(title, tr("Please insert a valid button text or a button picture."));
        return false;
    }
    return true;
}

// Builds a fresh description from the four fields alone. Document and switch settings have to be
// put in afterwards by the caller.
WCustomInterfaceInfo WSymLauncherConfigWidget::descriptionFromFields() const
{
    return WCustomInterfaceInfo(m_template, nameEdit->text().trimmed(), imageEdit->text().trimmed(),
                                envEdit->text().trimmed());
}

// Requires a launcher; callers have tested for one. The handler is taken off the buttons before
// the list changes and put on again afterwards, so that buttons the launcher makes or shows for
// the new list are tickable as well. Callers run customInterfaceHandler next to refresh the
// fields.
void WSymLauncherConfigWidget::applyList(const QList<WCustomInterfaceInfo>& list)
{
    disconnectCustomInterfaceHandler();
    launcher()->setCustomInterfaces(list);
    connectCustomInterfaceHandler();
}

void WSymLauncherConfigWidget::addCustomInterface()
{
    W_CALLSTACK("WSymLauncherConfigWidget::addCustomInterface");
    if (!checkFields())
        return;
    WSymLauncher* l = launcher();
    if (!l)
        return;
    QList<WCustomInterfaceInfo> list = l->customInterfaces();
    // The limit is tested before adding: with 9 entries a tenth is accepted, with 10 the request
    // is refused.
    if (list.size() >= WSymLauncher::MAX_CUSTOM_INTERFACES) {
        inform(tr("Unable to add a customised interface"),
               tr("Unable to add more than %1 customised interfaces.\nPlease remove some before adding.")
                   .arg(WSymLauncher::MAX_CUSTOM_INTERFACES));
        return;
    }
    WCustomInterfaceInfo info = descriptionFromFields();
    if (docOptionCheckBox->isChecked())
        setCurrentDocumentSettings(info);
    if (switchOptionCheckBox->isChecked())
        setCurrentSwitchSettings(info);
    list.append(info);
    applyList(list);
    customInterfaceHandler();
}

// Runs from the Add button while it reads "Apply". If the fields are incomplete or the user
// declines, the selection is dropped, which also clears what was typed.
void WSymLauncherConfigWidget::editCustomInterface()
{
    W_CALLSTACK("WSymLauncherConfigWidget::editCustomInterface");
    if (!checkFields()) {
        unselectAllCustomInterface();
        return;
    }
    if (!confirm(tr("Confirm changing a customised interface"), tr("Change the selected button?"))) {
        unselectAllCustomInterface();
        return;
    }
    WSymLauncher* l = launcher();
    if (!l)
        return;
    const QList<QPointer<WInterfaceButton>> buttons = userButtons();
    int index = -1;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked())
            index = i;
    QList<WCustomInterfaceInfo> list = l->customInterfaces();
    // The bar can hold more buttons than there are entries, so a position beyond the list is
    // ignored.
    if (index < 0 || index >= list.size())
        return;
    // Read before applyList replaces the entry, since the previous settings can be taken over from
    // here.
    const WCustomInterfaceInfo old = l->convertFrom(buttons.at(index));
    WCustomInterfaceInfo info = descriptionFromFields();
    if (docOptionCheckBox->isChecked())
        setCurrentDocumentSettings(info);
    if (switchOptionCheckBox->isChecked())
        setCurrentSwitchSettings(info);
    // The paired check boxes exclude each other, so each kind of setting comes from the current
    // state, from the old button, or from neither. With neither ticked, the old settings of that
    // kind are not carried over to the new entry.
    if (prevDocCheckBox->isChecked())
        setPreviousDocumentSettings(old, info);
    if (prevSwitchCheckBox->isChecked())
        setPreviousSwitchSettings(info, old);
    list[index] = info;
    applyList(list);
    if (WInterfaceButton* b = userButtons().value(index))
        b->setChecked(false);
    customInterfaceHandler();
}

void WSymLauncherConfigWidget::removeCustomInterface()
{
    W_CALLSTACK("WSymLauncherConfigWidget::removeCustomInterface");
    WSymLauncher* l = launcher();
    if (!l || !l->userSelectionBar())
        return;
    if (checkableTotal(userToolButtons()) == 0) {
        inform(tr("Unable to remove a customised interface"), tr("Please select a customised interface for removal."));
        return;
    }
    if (!confirm(tr("Confirm deletion"), tr("Delete the selected interface(s)?"))) {
        unselectAllCustomInterface();
        return;
    }
    const QList<QPointer<WInterfaceButton>> buttons = userButtons();
    QList<WCustomInterfaceInfo> list = l->customInterfaces();
    // Ticked entries are blanked in place first, so positions go on matching the buttons during
    // the loop. With A, B, C and B ticked, the list becomes A, blank, C and then A, C. Going by
    // position also spares an identical entry that is not ticked.
    for (int i = 0; i < list.size() && i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked())
            list[i] = WCustomInterfaceInfo();
    list.removeAll(WCustomInterfaceInfo());
    applyList(list);
    customInterfaceHandler();
}

// Moves the ticked entries round by one place among their own positions and leaves the others
// where they are. With two ticked this is a plain swap.
void WSymLauncherConfigWidget::swapCustomInterface()
{
    W_CALLSTACK("WSymLauncherConfigWidget::swapCustomInterface");
    WSymLauncher* l = launcher();
    if (!l)
        return;
    if (checkableTotal(userToolButtons()) < 2) {
        inform(tr("Unable to change order of customised interfaces"),
               tr("Please select at least two customised interfaces to change order."));
        return;
    }
    const QList<QPointer<WInterfaceButton>> buttons = userButtons();
    QList<WCustomInterfaceInfo> list = l->customInterfaces();
    QList<int> positions;
    for (int i = 0; i < buttons.size() && i < list.size(); ++i)
        if (buttons.at(i)->isChecked())
            positions << i;
    // The loop reads from this untouched copy because the last position takes the first one's old
    // value, which has been overwritten by then. With A, B, C, D and positions 0, 2 and 3 ticked,
    // 0 gets C, 2 gets D and 3 gets A, giving C, B, D, A.
    const QList<WCustomInterfaceInfo> before = list;
    for (int k = 0; k < positions.size(); ++k)
        list[positions.at(k)] = before.at(positions.at((k + 1) % positions.size()));
    applyList(list);
    customInterfaceHandler();
}

// Checks the chosen file before showing its path. An empty path, as after cancelling, passes both
// tests and so empties the picture field.
void WSymLauncherConfigWidget::openImageFileDialog()
{
    const QStringList filters = {
        tr("Supported Images") + QStringLiteral(" (*.png *.svg *.xpm *.xbm *.jpg *.jpeg *.gif *.bmp *.emf *.wmf)"),
        tr("Windows Bitmap") + QStringLiteral(" (*.bmp)"),
        tr("GIF") + QStringLiteral(" (*.gif)"),
        tr("JPEG") + QStringLiteral(" (*.jpg *.jpeg)"),
        tr("Portable Network Graphic") + QStringLiteral(" (*.png)"),
        tr("Scalable Vector Graphic") + QStringLiteral(" (*.svg)"),
        tr("X11 Bitmap") + QStringLiteral(" (*.xbm)"),
        tr("X11 Pixmap") + QStringLiteral(" (*.xpm)"),
        tr("Enhanced Metafile") + QStringLiteral(" (*.emf)"),
        tr("Windows Metafile") + QStringLiteral(" (*.wmf)")};
    const QString path =
        chooseFile(tr("Open Image File"), folderOf(WDir::UserPictures), filters.join(QStringLiteral(";;")));
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        inform(tr("Invalid operation"), tr("Image file does not exists."), true);
        return;
    }
    // These suffixes repeat those of the "Supported Images" filter, so a new picture type has to
    // be added in both places. The filter governs what the dialog lists; this test decides what is
    // accepted.
    static const QStringList pictures = {QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("svg"),
                                         QStringLiteral("xbm"), QStringLiteral("xpm"), QStringLiteral("emf"),
                                         QStringLiteral("wmf")};
    // Lower case makes "Photo.JPG" match "jpg". A file without a suffix is let through.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!suffix.isEmpty() && !pictures.contains(suffix)) {
        inform(tr("Invalid operation"), tr("Unable to load non-image file."));
        return;
    }
    imageEdit->setText(path);
}

void WSymLauncherConfigWidget::openEnvironmentFileDialog()
{
    // Without an application object the extension is empty, and the suffix test below then turns
    // away any file that has a suffix.
    const QString extension =
        PellixGuiApp::exists() ? PellixGuiApp::app().fileTypeExtension(QStringLiteral("environment")) : QString();
    const QString module = parlancore::pcl ? parlancore::pcl->moduleName() : QStringLiteral("Quillpage");
    const QString filter = module + QLatin1Char(' ') + tr("Environment Files") + QStringLiteral(" (*.") + extension
                           + QLatin1Char(')');
    const QString path = chooseFile(tr("Open Environment File"), folderOf(WDir::Environments), filter);
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        inform(tr("Invalid operation"), tr("Environment file does not exists."), true);
        return;
    }
    // The comparison ignores case, and, as with pictures, an empty path gets through and clears
    // the field.
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty() && suffix.compare(extension, Qt::CaseInsensitive) != 0) {
        inform(tr("Invalid operation"), tr("Unable to load non-environment file."));
        return;
    }
    envEdit->setText(path);
}

void WSymLauncherConfigWidget::desktopLinkCustomInterface()
{
    W_CALLSTACK("WSymLauncherConfigWidget::desktopLinkCustomInterface");
    WSymLauncher* l = launcher();
    if (!l || !l->userSelectionBar())
        return;
    if (checkableTotal(userToolButtons()) != 1) {
        inform(tr("Unable to create desktop buttons"), tr("Please select a customised interface to create desktop button."));
        return;
    }
    if (!confirm(tr("Desktop Link"), tr("Do you wish to make the selected\ninterface available on the desktop?")))
        return;
    const QString key = l->launcherKey();
    const QString programFolder = folderOf(WDir::ProgramFiles);
    const QString module = parlancore::pcl ? parlancore::pcl->moduleName() : QStringLiteral("Quillpage");
    bool ok = true;
    int n = 0;
    for (const QPointer<WInterfaceButton>& b : userButtons()) {
        // Counted before the test for a tick, so unticked buttons count too and n is the button's
        // place in the bar starting from 1: with just the third button ticked, the shortcut gets
        // 3.
        ++n;
        if (!b->isChecked())
            continue;
        WDesktopShortcut shortcut(n, b->name(), b->imageFile(), key);
        // The program's file name is the module name in lower case, so "Quillpage" gives
        // "quillpage" inside the program folder.
        shortcut.setProgram(QDir(programFolder).filePath(module.toLower()), programFolder, folderOf(WDir::ProgramIcons));
        // writeTo stands on the left of && so that it is called whatever ok holds already.
        ok = shortcut.writeTo(m_desktopFolder) && ok;
    }
    if (!ok)
        inform(tr("Unable to create a desktop link"), tr("Unable to access desktop folders."), true);
    unselectAllCustomInterface();
}

void WSymLauncherConfigWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the user's ticks and half-filled fields.
    if (!event->spontaneous()) {
        // An interface saved since the page was made (on the dialog's other
        // page, "Save interface ...") is offered at once.
        fillTemplates();
        // Comes after the refill, so the combo box is put back on an entry of the new list.
        unselectAllCustomInterface();
    }
}

void WSymLauncherConfigWidget::inform(const QString& title, const QString& text, bool warning)
{
    if (warning)
        QMessageBox::warning(this, title, text, QMessageBox::Ok);
    else
        QMessageBox::information(this, title, text, QMessageBox::Ok);
}

// Returns true just for a click on Yes. No is the default button, so pressing Enter straight away
// changes nothing, and Escape counts as No because that is the one button with the No role.
bool WSymLauncherConfigWidget::confirm(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// A cancelled dialog gives an empty string, and the callers' tests rely on that.
QString WSymLauncherConfigWidget::chooseFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(this, title, folder, filter);
}

#include "moc_WSymLauncherConfigWidget.cpp"
