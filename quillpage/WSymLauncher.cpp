/*
 * Builds the start page of interface buttons and turns a choice into a selectedOption signal that
 * carries a mode and the paths of a document and an environment interface file. Fixed buttons lead
 * through launcherOptions and resolveFixedChoice, custom ones through userOptions and
 * resolveCustomChoice, and both ways ask interfacePaths for the files. Custom buttons hold
 * pointers into m_customInterfaces, so the list and the buttons have to change together. That list
 * is read from the launcher settings at the start and written back by setCustomInterfaces. Scaling
 * starts from the fonts and bar sizes recorded once the form is built.
 */
#include "WSymLauncher.h"

#include "WSymLauncherConfigWidget.h"

#include "WCallStackGuard.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WInterfaceButton.h"
#include "WInterfaceManager.h"
#include "WSelectionBar.h"
#include "WLauncherSettings.h"
#include "WRuntimeFunctions.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QUrl>
#include <QtEndian>

namespace {
const char* const kInterfacesKey = "/launcher/interfaces";
const char* const kLauncherKey = "/launcher";

// Gives an empty string while the core object or its directory provider does not exist. For the
// interface folders that emptiness lasts, and the resolve methods then return without emitting
// anything.
QString programFolder(WDir::DirectoryIdentifier id)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(id);
}

// Changes a copy of the label's own font, so the family stays as it was. The result is the base
// font that saveLauncherGeometry records.
void setLabelFont(QLabel* label)
{
    QFont font = label->font();
    font.setPointSize(10);
    font.setBold(true);
    label->setFont(font);
}
} // namespace

// The order of the calls matters: the fixed buttons need the bars from setupForm,
// configureUserOptions ends in updateUserSelectionBar, which may measure with the dummy bar, and
// saveLauncherGeometry has to see the sizes before any scaling.
WSymLauncher::WSymLauncher(QWidget* parent) : WAbstractLauncherWidget(parent)
{
    W_CALLSTACK("WSymLauncher::WSymLauncher");
    m_fallbackDir = withSeparator(programFolder(WDir::ProgramInterface));
    m_templateDir = withSeparator(programFolder(WDir::SharedInterfaceTemplates));
    m_userDir = withSeparator(programFolder(WDir::UserInterfaces));

    setupForm();
    configureDummy();
    configureStaticOptions();
    configureUserOptions();
    saveLauncherGeometry();
    setTextScaling(false);

    // The interface manager learns the interfaces that come with the
    // program as the defaults of the user's own interfaces.
    if (WInterfaceManager* manager = WInterfaceManager::mgr()) {
        // The setters are looked up by name in the meta-object first, so a manager that does not
        // offer them is passed over without a failed call. The path handed over is empty when the
        // program's file does not exist.
        const QMetaObject* meta = manager->metaObject();
        if (meta->indexOfMethod("setDefaultExpertEnvInterfaceFilepath(QString)") >= 0)
            QMetaObject::invokeMethod(manager, "setDefaultExpertEnvInterfaceFilepath",
                                      Q_ARG(QString, defaultEnvFilepath()));
        if (meta->indexOfMethod("setDefaultExpertDocInterfaceFilepath(QString)") >= 0)
            QMetaObject::invokeMethod(manager, "setDefaultExpertDocInterfaceFilepath",
                                      Q_ARG(QString, defaultDocFilepath()));
    }
    setAutoFillBackground(true);
}

WSymLauncher::~WSymLauncher()
{
    // The selection bars only place the buttons and let them go, parentless,
    // when they are deleted: the launcher made every button and deletes
    // them itself, before its bars go.
    for (WSelectionBar* bar : {m_mainSelectionBar, m_userSelectionBar, m_teacherSelectionBar, m_helpSelectionBar}) {
        if (!bar)
            continue;
        // The list has to be taken before clear(), while the bar can still name its buttons. A
        // button that is already gone shows as a null pointer, and deleting null does nothing.
        const QList<QPointer<WToolButton>> buttons = bar->allButtons();
        bar->clear();
        for (const QPointer<WToolButton>& b : buttons)
            delete b.data();
    }
    if (m_dummyBar)
        m_dummyBar->clear();
    // The dummy buttons and their bar were created without a parent, so no parent widget deletes
    // them. The bar is cleared first so that it does not refer to deleted buttons.
    qDeleteAll(m_dummyButtons);
    delete m_dummyBar;
}

// An empty path has to stay empty: as "/" it would point at the root folder and pass the isEmpty()
// checks of the resolve methods. "/data/ui" becomes "/data/ui/", while a path that already ends in
// either kind of slash comes back unchanged.
QString WSymLauncher::withSeparator(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

// Replaces the folders the constructor got from the directory provider. Later choices use the new
// ones, but the defaults already passed to the interface manager are not sent again.
void WSymLauncher::setInterfaceFolders(const QString& fallback, const QString& templates, const QString& user)
{
    m_fallbackDir = withSeparator(fallback);
    m_templateDir = withSeparator(templates);
    m_userDir = withSeparator(user);
}

// Names the user's own environment interface in m_userDir, which interfacePaths prefers to the
// program's designer.wi.
QString WSymLauncher::localUserExpertEnvInterfaceFilename()
{
    return QStringLiteral("envicfg.") + WInterfaceManager::interfaceFileExtension();
}

QString WSymLauncher::localUserExpertDocInterfaceFilename()
{
    return QStringLiteral("docicfg.") + WInterfaceManager::interfaceFileExtension();
}

QString WSymLauncher::supportAddress()
{
    QString address = tr("www.pellix.example/quillpagesupport/");
    // The text passes through tr(), so a translation may bring its own scheme. Without any scheme
    // QUrl would take the address for a relative path.
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("http://"));
    return address;
}

void WSymLauncher::setupForm()
{
    setObjectName(QStringLiteral("WSymLauncherClass"));
    setWindowTitle(QCoreApplication::translate("WSymLauncherClass", "SymLauncherWidget"));
    resize(550, 626);
    QPalette pal = palette();
    // The loop covers the active, inactive and disabled groups, so the page does not depend on the
    // desktop's colours for these roles.
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = QPalette::ColorGroup(g);
        pal.setColor(group, QPalette::WindowText, Qt::black);
        pal.setColor(group, QPalette::Text, Qt::black);
        pal.setColor(group, QPalette::ButtonText, Qt::black);
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Midlight, QPalette::Base, QPalette::Window,
                                         QPalette::Shadow, QPalette::AlternateBase})
            pal.setColor(group, role, Qt::white);
    }
    // Grey for disabled text has to be set after the loop, which has just made the text of the
    // disabled group black as well.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    setPalette(pal);
    setAutoFillBackground(true);

    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(6);
    m_gridLayout->setContentsMargins(11, 11, 11, 11);

    // The texts are looked up in the translation context "WSymLauncherClass", not in the one tr()
    // uses for this class, so a translation has to be filed under that name.
    auto label = [this](const char* name, const char* text, Qt::Alignment align) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setText(QCoreApplication::translate("WSymLauncherClass", text));
        l->setAlignment(align);
        setLabelFont(l);
        return l;
    };
    auto bar = [this](const char* name, QSize min, QSize max) {
        auto* b = new WSelectionBar(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(min);
        b->setMaximumSize(max);
        b->setFrameShape(QFrame::NoFrame);
        return b;
    };
    m_interfaceLabel = label("interfaceLabel", "Interface Level", Qt::AlignCenter);
    m_simpleLabel = label("simpleLabel", "Simple", Qt::AlignLeft | Qt::AlignVCenter);
    m_intermediateLabel = label("intermediateLabel", "Intermediate", Qt::AlignRight | Qt::AlignVCenter);
    m_expertLabel = label("expertLabel", "Expert Interfaces", Qt::AlignCenter);
    m_supportLabel = label("supportLabel", "Support", Qt::AlignCenter);
    m_mainSelectionBar = bar("mainSelectionBar", QSize(480, 150), QSize(480, 150));
    m_userSelectionBar = bar("userSelectionBar", QSize(480, 150), QSize(480, 150));
    m_teacherSelectionBar = bar("teacherSelectionBar", QSize(235, 150), QSize(230, 150));
    m_helpSelectionBar = bar("helpSelectionBar", QSize(235, 150), QSize(235, 150));

    m_gridLayout->addWidget(m_interfaceLabel, 0, 1, 1, 3);
    m_gridLayout->addWidget(m_simpleLabel, 1, 1);
    m_gridLayout->addWidget(m_intermediateLabel, 1, 3);
    // Columns 0 and 4 hold nothing but these expanding spacers, which take up spare width on both
    // sides and keep the content in columns 1 to 3 centred.
    m_gridLayout->addItem(new QSpacerItem(21, 77, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0, 2, 1);
    m_gridLayout->addItem(new QSpacerItem(21, 77, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4, 2, 1);
    m_gridLayout->addWidget(m_mainSelectionBar, 2, 1, 1, 3);
    m_gridLayout->addWidget(m_userSelectionBar, 3, 1, 1, 3);
    // Kept in a member because configureStaticOptions takes this gap out again when the part below
    // it is hidden.
    m_middleSpacer = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_gridLayout->addItem(m_middleSpacer, 4, 1, 1, 3);
    m_gridLayout->addWidget(m_expertLabel, 5, 1, 1, 2);
    m_gridLayout->addWidget(m_supportLabel, 5, 3);
    m_gridLayout->addWidget(m_teacherSelectionBar, 6, 1, 1, 2);
    m_gridLayout->addWidget(m_helpSelectionBar, 6, 3);
}

void WSymLauncher::configureDummy()
{
    W_CALLSTACK("WSymLauncher::configureDummy");
    // Never shown: it measures the size a button has in a row of four.
    m_dummyBar = new WSelectionBar(nullptr);
    // The buttons are also kept in m_dummyButtons, the list through which the destructor deletes
    // them.
    for (int i = 0; i < 4; ++i) {
        auto* b = new WToolButton(WToolButton::TextAndPictureMode, QString(), QString(), nullptr);
        m_dummyButtons.append(b);
        m_dummyBar->addButton(b);
    }
    m_dummyBar->updateContents();
}

// Makes a button whose clicks reach launcherOptions. All fixed buttons share that slot, which
// tells them apart by comparing pointers, so a new button also needs its own branch there.
WInterfaceButton* WSymLauncher::makeStaticButton(const QString& picture, const QString& text, const QString& tip)
{
    const QString icons = programFolder(WDir::ProgramIcons);
    auto* b = new WInterfaceButton(WToolButton::TextAndPictureMode, text, icons + picture, QString(), this);
    b->setAutoRaise(true);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    connect(b, &QAbstractButton::clicked, this, &WSymLauncher::launcherOptions);
    return b;
}

void WSymLauncher::configureStaticOptions()
{
    W_CALLSTACK("WSymLauncher::configureStaticOptions");
    m_level1 = makeStaticButton(QStringLiteral("img_1.svg"), QString(), QString());
    m_level2 = makeStaticButton(QStringLiteral("img_2.svg"), QString(), QString());
    m_level3 = makeStaticButton(QStringLiteral("img_3.svg"), QString(), QString());
    m_level4 = makeStaticButton(QStringLiteral("img_4.svg"), QString(), QString());
    for (WInterfaceButton* b : {m_level1.data(), m_level2.data(), m_level3.data(), m_level4.data()})
        m_mainSelectionBar->addButton(b);
    m_mainSelectionBar->updateContents();

    m_writeDocument = makeStaticButton(QStringLiteral("document.svg"), tr("Write document"),
                                       tr("Launch Quillpage to write document."));
    m_designEnvironment = makeStaticButton(QStringLiteral("environment.svg"), tr("Design environment"),
                                           tr("Launch Quillpage to design environment."));
    m_teacherSelectionBar->addButton(m_writeDocument);
    m_teacherSelectionBar->addButton(m_designEnvironment);
    m_teacherSelectionBar->updateContents();

    m_visitWeb = makeStaticButton(QStringLiteral("internet.svg"), tr("Visit the web"),
                                  tr("Go to Pellix website for resources on Quillpage."));
    m_pdfManual = makeStaticButton(QStringLiteral("manual.svg"), tr("PDF manual"),
                                   tr("Read documentation on Quillpage."));
    m_helpSelectionBar->addButton(m_visitWeb);
    m_helpSelectionBar->addButton(m_pdfManual);
    m_helpSelectionBar->updateContents();

    WUserEventManager* events = WUserEventManager::mgr();
    // Without a user event manager access counts as not granted, and the expert and support parts
    // are hidden with their labels.
    const bool access = events && events->hasAllUserAccess();
    if (!access) {
        m_teacherSelectionBar->hide();
        m_helpSelectionBar->hide();
        m_expertLabel->setVisible(false);
        m_supportLabel->setVisible(false);
        if (m_middleSpacer) {
            // Hidden widgets take no room in the grid, but a spacer does. removeItem() does not
            // delete the item, so it is deleted here, and the pointer is cleared because nothing
            // else would mark it as gone.
            m_gridLayout->removeItem(m_middleSpacer);
            delete m_middleSpacer;
            m_middleSpacer = nullptr;
        }
    }
}

// The five columns go with the limit in updateUserSelectionBar, which treats fewer than five
// interfaces as a row that is not full.
void WSymLauncher::setMaxCol()
{
    m_maxColumns = 5;
    m_userSelectionBar->setGridLayOutMaxCol(m_maxColumns);
}

// Makes the full set of custom buttons once, hidden. Later changes only attach descriptions and
// show or hide buttons, so their number and order stay the same. The settings have to be read
// before the buttons are bound, because appending to the list afterwards could move the entries
// they point at.
void WSymLauncher::configureUserOptions()
{
    W_CALLSTACK("WSymLauncher::configureUserOptions");
    setMaxCol();
    readXMLSettings();
    for (int i = 0; i < MAX_CUSTOM_INTERFACES; ++i) {
        auto* b = new WInterfaceButton(WToolButton::TextAndPictureMode, QString(), QString(), QString(), this);
        b->hide();
        m_userSelectionBar->addButton(b);
        connect(b, &QAbstractButton::clicked, this, &WSymLauncher::userOptions);
    }
    const QList<QPointer<WInterfaceButton>> buttons = userInterfaceButtons();
    // Button i shows entry i. With three stored interfaces, buttons 0 to 2 are bound and shown and
    // the rest stay hidden without a description.
    for (int i = 0; i < m_customInterfaces.size() && i < buttons.size(); ++i) {
        buttons.at(i)->setInterfaceInfo(&m_customInterfaces[i]);
        buttons.at(i)->show();
    }
    updateUserSelectionBar();
}

// Records what a multiplier of 1 stands for. It must run before the first scaling, since
// setPreviewSizeMultiplier works from these values and would otherwise start from sizes already
// scaled.
void WSymLauncher::saveLauncherGeometry()
{
    m_interfaceLabelFont = m_interfaceLabel->font();
    m_simpleLabelFont = m_simpleLabel->font();
    m_intermediateLabelFont = m_intermediateLabel->font();
    m_expertLabelFont = m_expertLabel->font();
    m_supportLabelFont = m_supportLabel->font();
    m_mainBarBase = QSize(m_mainSelectionBar->minimumWidth(), m_mainSelectionBar->minimumHeight());
    m_teacherBarBase = QSize(m_teacherSelectionBar->minimumWidth(), m_teacherSelectionBar->minimumHeight());
    m_helpBarBase = QSize(m_helpSelectionBar->minimumWidth(), m_helpSelectionBar->minimumHeight());
    m_userBarBase = QSize(m_userSelectionBar->minimumWidth(), m_userSelectionBar->minimumHeight());
}

// The flag is stored so that setCustomInterfaces and setPreviewSizeMultiplier can apply it again.
// The dummy bar gets it too, because the button measured there has to match those in the user bar.
void WSymLauncher::setTextScaling(bool on)
{
    m_textScaling = on;
    for (WSelectionBar* bar : {m_mainSelectionBar, m_teacherSelectionBar, m_helpSelectionBar, m_userSelectionBar,
                              m_dummyBar})
        if (bar)
            bar->setTextScaling(on);
}

QList<QPointer<WInterfaceButton>> WSymLauncher::staticInterfaces() const
{
    return {m_level1, m_level2, m_level3, m_level4, m_writeDocument, m_designEnvironment, m_visitWeb, m_pdfManual};
}

// Follows the order in which configureUserOptions added the buttons, so an index here matches one
// in m_customInterfaces. The cast also drops null pointers, which is why callers use the entries
// without checking them.
QList<QPointer<WInterfaceButton>> WSymLauncher::userInterfaceButtons() const
{
    QList<QPointer<WInterfaceButton>> result;
    for (const QPointer<WToolButton>& b : m_userSelectionBar->allButtons())
        if (auto* ib = qobject_cast<WInterfaceButton*>(b.data()))
            result.append(ib);
    return result;
}

// Looks at the program's own file only and ignores the user's copy, unlike interfacePaths. An
// empty result means the file does not exist.
QString WSymLauncher::defaultEnvFilepath() const
{
    const QString path = m_fallbackDir + QStringLiteral("designer.wi");
    return QFileInfo::exists(path) ? path : QString();
}

QString WSymLauncher::defaultDocFilepath() const
{
    const QString path = m_fallbackDir + QStringLiteral("user.wi");
    return QFileInfo::exists(path) ? path : QString();
}

// Settles each path separately: the user's file first, then the program's. If only the document
// file exists in the user's folder, docPath names it while envPath falls back to designer.wi. When
// neither file exists the argument is left untouched, so callers have to pass empty strings to be
// able to read an empty result as "no file".
void WSymLauncher::interfacePaths(QString& envPath, QString& docPath) const
{
    W_CALLSTACK("WSymLauncher::interfacePaths");
    const QString userEnv = m_userDir + localUserExpertEnvInterfaceFilename();
    const QString fallbackEnv = m_fallbackDir + QStringLiteral("designer.wi");
    if (QFileInfo::exists(userEnv))
        envPath = userEnv;
    else if (QFileInfo::exists(fallbackEnv))
        envPath = fallbackEnv;
    const QString userDoc = m_userDir + localUserExpertDocInterfaceFilename();
    const QString fallbackDoc = m_fallbackDir + QStringLiteral("user.wi");
    if (QFileInfo::exists(userDoc))
        docPath = userDoc;
    else if (QFileInfo::exists(fallbackDoc))
        docPath = fallbackDoc;
}

void WSymLauncher::setModeType(int type)
{
    // The main window takes the type over with the launcher's choice.
    m_modeType = type;
}

void WSymLauncher::launcherOptions()
{
    W_CALLSTACK("WSymLauncher::launcherOptions");
    // sender() gives an object only while a signal is being delivered, so a direct call of this
    // slot ends here without effect.
    auto* b = qobject_cast<WInterfaceButton*>(sender());
    if (!b)
        return;
    if (b == m_level1)
        m_currentSelection = QStringLiteral("inter_1.wi");
    else if (b == m_level2)
        m_currentSelection = QStringLiteral("inter_2.wi");
    else if (b == m_level3)
        m_currentSelection = QStringLiteral("inter_3.wi");
    else if (b == m_level4)
        m_currentSelection = QStringLiteral("inter_4.wi");
    else if (b == m_writeDocument)
        m_currentSelection = QStringLiteral("user.wi");
    else if (b == m_designEnvironment)
        m_currentSelection = QStringLiteral("designer.wi");
    else if (b == m_visitWeb)
        QDesktopServices::openUrl(QUrl(supportAddress()));
    else if (b == m_pdfManual) {
        // The method is called by name, and only when the manager's meta-object lists it without
        // arguments.
        WUserEventManager* events = WUserEventManager::mgr();
        if (events && events->metaObject()->indexOfMethod("producePdfDoc()") >= 0)
            QMetaObject::invokeMethod(events, "producePdfDoc");
    } else
        return;
    resolveFixedChoice();
}

// Turns the file name in m_currentSelection into a mode type and two paths. The type is set before
// the signal goes out, so a directly connected receiver that reads it finds the value of this
// choice. The last argument is null because a fixed choice has no custom description.
void WSymLauncher::resolveFixedChoice()
{
    if (m_currentSelection.isEmpty() || m_fallbackDir.isEmpty() || m_userDir.isEmpty())
        return;
    QString docPath;
    QString envPath;
    setModeType(1);
    if (m_currentSelection == QLatin1String("designer.wi")) {
        setModeType(4);
        interfacePaths(envPath, docPath);
        emit selectedOption(PellixGuiApp::DesignMode, docPath, envPath, true, nullptr);
    } else if (m_currentSelection == QLatin1String("user.wi")) {
        setModeType(2);
        interfacePaths(envPath, docPath);
        emit selectedOption(PellixGuiApp::UseMode, docPath, envPath, true, nullptr);
    } else {
        setModeType(1);
        interfacePaths(envPath, docPath);
        const QString level = m_fallbackDir + m_currentSelection;
        // The level's file takes the place of the document path found by interfacePaths. If it is
        // missing the path is emptied, so a click on a level does not open the expert document
        // interface instead. With the folder "/ui/" and "inter_2.wi" the result is
        // "/ui/inter_2.wi" or nothing.
        docPath = QFileInfo::exists(level) ? level : QString();
        emit selectedOption(PellixGuiApp::UseMode, docPath, envPath, true, nullptr);
    }
}

void WSymLauncher::userOptions()
{
    W_CALLSTACK("WSymLauncher::userOptions");
    if (auto* b = qobject_cast<WInterfaceButton*>(sender()))
        resolveCustomChoice(b);
}

// Looks for the button's file in the template folder. If it is not there, docPath keeps what
// interfacePaths found, in contrast to the fixed levels, where a missing file leaves the path
// empty.
void WSymLauncher::resolveCustomChoice(WInterfaceButton* button)
{
    m_currentSelection = button->XMLFile();
    if (m_currentSelection.isEmpty() || m_templateDir.isEmpty() || m_fallbackDir.isEmpty() || m_userDir.isEmpty())
        return;
    QString docPath;
    QString envPath;
    setModeType(1);
    interfacePaths(envPath, docPath);
    const QString custom = m_templateDir + m_currentSelection;
    if (QFileInfo::exists(custom))
        docPath = custom;
    // The description passed along points into m_customInterfaces and is valid only until
    // setCustomInterfaces replaces the list, so a receiver that needs it longer has to copy it.
    emit selectedOption(PellixGuiApp::UseMode, docPath, envPath, true, button->interfaceInfo());
}

// Returns a copy: changing it has no effect on the buttons or the settings until it is passed to
// setCustomInterfaces.
QList<WCustomInterfaceInfo> WSymLauncher::customInterfaces() const
{
    return m_customInterfaces;
}

void WSymLauncher::setCustomInterfaces(const QList<WCustomInterfaceInfo>& interfaces)
{
    W_CALLSTACK("WSymLauncher::setCustomInterfaces");
    const QList<QPointer<WInterfaceButton>> buttons = userInterfaceButtons();
    // The old entries must go before the new ones are saved, because saving only writes the keys
    // it needs. After a change from five interfaces to two, "custom2" to "custom4" would otherwise
    // be read again at the next start.
    removeXMLSettings();
    for (const QPointer<WInterfaceButton>& b : buttons) {
        b->hide();
        // The descriptions they point at are about to go.
        b->setInterfaceInfo(nullptr);
    }
    // The buttons keep addresses into the list: it must own its entries.
    m_customInterfaces = interfaces.mid(0, MAX_CUSTOM_INTERFACES);
    // mid() may return a list that still shares its data with the caller's, so the copy is forced
    // before any address is taken.
    m_customInterfaces.detach();
    for (int i = 0; i < m_customInterfaces.size() && i < buttons.size(); ++i) {
        buttons.at(i)->setInterfaceInfo(&m_customInterfaces[i]);
        buttons.at(i)->show();
    }
    setTextScaling(m_textScaling);
    addXMLSettings(m_customInterfaces);
    // Comes last because the layout depends on the new list size and on which buttons now hold a
    // valid description.
    updateUserSelectionBar();
}

// Appends without clearing, so the list has to be empty when this is called, as it is during
// construction. The order in which enumKeys() returns the children becomes the order of the
// buttons.
void WSymLauncher::readXMLSettings()
{
    W_CALLSTACK("WSymLauncher::readXMLSettings");
    WLauncherSettings settings;
    settings.setKey(QLatin1String(kInterfacesKey));
    const QStringList children = settings.enumKeys(QLatin1String(kInterfacesKey));
    for (const QString& child : children) {
        // A child "custom0" gives the key "/launcher/interfaces/custom0", the form addXMLSettings
        // writes.
        const QString key = QLatin1String(kInterfacesKey) + QLatin1Char('/') + child;
        settings.setKey(key);
        WCustomInterfaceInfo info;
        info.loadData(key);
        // Ten buttons show ten descriptions; any more are not offered.
        if (info.isValid() && m_customInterfaces.size() < MAX_CUSTOM_INTERFACES)
            m_customInterfaces.append(info);
    }
}

void WSymLauncher::addXMLSettings(const QList<WCustomInterfaceInfo>& interfaces)
{
    W_CALLSTACK("WSymLauncher::addXMLSettings");
    for (int i = 0; i < interfaces.size(); ++i)
        interfaces.at(i).saveData(QLatin1String(kInterfacesKey) + QStringLiteral("/custom") + QString::number(i));
}

void WSymLauncher::removeXMLSettings()
{
    W_CALLSTACK("WSymLauncher::removeXMLSettings");
    {
        // A fresh installation has no folder for the file yet; without it
        // the customised interfaces would be lost at the next start.
        const QString file = WLauncherSettings().filePath();
        if (!file.isEmpty())
            QDir().mkpath(QFileInfo(file).absolutePath());
    }
    WLauncherSettings settings;
    // The backup has to come before the removal, or it would no longer contain the interfaces. The
    // key removed is the parent of kInterfacesKey, not the interfaces key alone.
    settings.createBackup();
    settings.removeKey(QLatin1String(kLauncherKey));
}

// Returns a copy of the attached description if there is one. Otherwise, as with the fixed
// buttons, to which this class attaches none, it is put together from the button's file, name and
// picture. A null button gives a default description.
WCustomInterfaceInfo WSymLauncher::convertFrom(WInterfaceButton* button) const
{
    if (!button)
        return WCustomInterfaceInfo();
    if (button->interfaceInfo())
        return *button->interfaceInfo();
    return WCustomInterfaceInfo(button->XMLFile(), button->name(), button->imageFile());
}

// Condenses the custom buttons into one digest, which depends on their texts and their order.
// Hidden buttons without a description are included too.
QString WSymLauncher::launcherKey() const
{
    W_CALLSTACK("WSymLauncher::launcherKey");
    QString text;
    for (const QPointer<WInterfaceButton>& b : userInterfaceButtons())
        text += b->toString();
    // The text's UTF-16 code units, little-endian, with the terminating zero.
    QByteArray bytes(int(text.size()) * 2 + 2, '\0');
    // Each character takes two bytes, low byte first, whatever the machine's own byte order. "AB"
    // fills six bytes: 41 00 42 00 and the two zeros already there from the constructor.
    for (int i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + 2 * i);
    return md5HexDigest(bytes);
}

void WSymLauncher::updateUserSelectionBar()
{
    W_CALLSTACK("WSymLauncher::updateUserSelectionBar");
    const QList<QPointer<WInterfaceButton>> buttons = userInterfaceButtons();
    // Lifts the fixed size an earlier call may have set. Without this, buttons sized for a row of
    // four would keep that size when a fifth interface is added.
    for (const QPointer<WInterfaceButton>& b : buttons)
        if (b->isValid()) {
            b->setMinimumSize(0, 0);
            b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    const int count = int(m_customInterfaces.size());
    if (count == 0) {
        m_gridLayout->removeWidget(m_userSelectionBar);
        m_gridLayout->addWidget(m_userSelectionBar, 3, 1, 1, 3);
        m_userSelectionBar->hide();
        return;
    }
    // One to four buttons get the size a button has in the dummy bar, which holds four and first
    // takes the user bar's size. Two interfaces are thus shown as large as they would be in a full
    // row of four.
    if (count < 5) {
        m_dummyBar->setWidth(m_userSelectionBar->minimumWidth());
        m_dummyBar->setHeight(m_userSelectionBar->minimumHeight());
        m_dummyBar->updateContents();
        QSize size = m_dummyBar->button(0) ? m_dummyBar->button(0)->minimumSize() : QSize(0, 0);
        // Negative sizes are raised to zero, so the calls below do not get an invalid size.
        size = size.expandedTo(QSize(0, 0));
        for (const QPointer<WInterfaceButton>& b : buttons)
            if (b->isValid()) {
                b->setMinimumSize(size);
                b->setMaximumSize(size);
            }
        m_userSelectionBar->updateContentsEx();
    } else {
        m_userSelectionBar->updateContents();
    }
    // isHidden() asks about the bar's own state, whereas isVisible() would also be false while the
    // launcher around it is not shown.
    if (m_userSelectionBar->isHidden()) {
        m_gridLayout->addWidget(m_userSelectionBar, 3, 1, 1, 3);
        m_userSelectionBar->show();
    }
}

// Works from the recorded base fonts and sizes, so calls do not add up: 0.5 followed by 1.0 brings
// back the original sizes.
void WSymLauncher::setPreviewSizeMultiplier(double multiplier)
{
    W_CALLSTACK("WSymLauncher::setPreviewSizeMultiplier");
    m_previewSizeMultiplier = multiplier;
    setTextScaling(m_textScaling);
    const QList<QPair<QLabel*, QFont>> labels = {{m_interfaceLabel, m_interfaceLabelFont},
                                                 {m_simpleLabel, m_simpleLabelFont},
                                                 {m_intermediateLabel, m_intermediateLabelFont},
                                                 {m_expertLabel, m_expertLabelFont},
                                                 {m_supportLabel, m_supportLabelFont}};
    for (const auto& [label, base] : labels) {
        QFont font = base;
        // QFontInfo supplies the pixel size, because QFont::pixelSize() is -1 for a font set in
        // points. 13 pixels at 0.5 give 6, as the fraction is cut off, and the lower limit of 1 is
        // there because setPixelSize() does not accept zero.
        font.setPixelSize(qMax(1, int(QFontInfo(base).pixelSize() * multiplier)));
        label->setFont(font);
    }
    const QList<QPair<WSelectionBar*, QSize>> bars = {{m_mainSelectionBar, m_mainBarBase},
                                                    {m_teacherSelectionBar, m_teacherBarBase},
                                                    {m_helpSelectionBar, m_helpBarBase},
                                                    {m_userSelectionBar, m_userBarBase}};
    for (const auto& [bar, base] : bars) {
        // The main bar's base of 480 by 150 becomes 240 by 75 at a multiplier of 0.5.
        bar->setWidth(int(base.width() * multiplier));
        bar->setHeight(int(base.height() * multiplier));
        bar->updateContents();
    }
    m_dummyBar->setWidth(m_userSelectionBar->minimumWidth());
    m_dummyBar->setHeight(m_userSelectionBar->minimumHeight());
    m_dummyBar->updateContents();
    // Runs last because the loop laid out the user bar like the others, while one to four custom
    // buttons need the size measured in the dummy bar.
    updateUserSelectionBar();
}

QSize WSymLauncher::sizeHint() const
{
    const QSize hint = WAbstractLauncherWidget::sizeHint();
    return QSize(int(hint.width() * m_previewSizeMultiplier), int(hint.height() * m_previewSizeMultiplier));
}

// Cuts only the connections to the launcher's two slots, so other receivers of the clicks stay
// connected. These connections are made only when the buttons are created, and nothing here
// restores them.
void WSymLauncher::disableAllSignals()
{
    for (const QPointer<WInterfaceButton>& b : staticInterfaces())
        if (b)
            disconnect(b, &QAbstractButton::clicked, this, &WSymLauncher::launcherOptions);
    for (const QPointer<WInterfaceButton>& b : userInterfaceButtons())
        disconnect(b, &QAbstractButton::clicked, this, &WSymLauncher::userOptions);
}

// No copy is made, so a scale, a list of interfaces or a cut connection applied to the preview
// applies to this launcher itself.
QWidget* WSymLauncher::launcherConfigurationWidget(QWidget* parent)
{
    // The launcher in use becomes the page's preview.
    auto* page = new WSymLauncherConfigWidget(parent);
    page->setLauncherWidget(this);
    return page;
}

#include "moc_WSymLauncher.cpp"
