#pragma once

#include <QObject>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringList>

class HoardlineApp;
class Hoardline;
class WHoardlineSettingsManager;
class WHoardlineUserEventManager;
class WResourcePreviewer;
class WDirectoryProvider;
class WXmlSettings;

// The wordlist program's one manager: it holds what every window and the
// controller share (the application, the controller, the preferences, the
// main window, the previewer, the browser waiting for a compiled wordlist),
// runs the program's own start-up once the library has started, and keeps
// the folder models of the designer's pictures and the qualifier tables.
class WHoardlineManager : public QObject
{
    Q_OBJECT
public:
    // The one instance; made on first use, gone after destroy().
    static WHoardlineManager* mgr();
    static void destroy();

    // Runs the library's start-up, then initialiseSubsystems(); returns the
    // initialised flag.
    bool initialise();
    // The program's own start-up: controller, preferences, folder names,
    // qualifier tables, the user's own wordlist and the folder models.
    void initialiseSubsystems();

    WHoardlineUserEventManager* controller() const { return m_controller; }
    WHoardlineSettingsManager* settingsManager() const { return m_settingsManager; }
    QString wordlistFolderName() const { return m_wordlistFolderName; }
    QObject* currentBrowser() const { return m_currentBrowser; }
    void setCurrentBrowser(QObject* browser);
    WResourcePreviewer* resourcePreviewer() const;
    void setResourcePreviewer(WResourcePreviewer* previewer);
    QStandardItemModel* graphicsModel() const { return m_graphicsModel; }
    QStandardItemModel* qualifiersModel() const { return m_qualifiersModel; }

    void setModuleName(const QString& name) { m_moduleName = name; }
    void setApplication(HoardlineApp* app) { m_application = app; }
    HoardlineApp* application() const { return m_application; }
    void setMainWindow(Hoardline* window) { m_mainWindow = window; }
    Hoardline* mainWindow() const { return m_mainWindow; }
    void setDeveloperMode(bool on) { m_developerMode = on; }
    bool developerMode() const { return m_developerMode; }
    bool isInitialised() const { return m_initialised; }

    WDirectoryProvider* directoryProvider() const;
    WXmlSettings* settings() const;

    QString picturesFolderName() const { return m_folderNames.value(1); }
    QString resourcesFolderName() const { return m_folderNames.value(0); }
    QString thirdPartyFolderName() const { return m_folderNames.value(2); }
    QString myPics1FolderName() const { return m_folderNames.value(3); }
    QString myPics2FolderName() const { return m_folderNames.value(4); }
    // The display name of a root marker ("$(PelPics)" ...), the marker itself
    // for any other text.
    QString folderNameOfMarker(const QString& marker) const;
    static QStringList rootMarkers();

    // Standard qualifier pictures: the stored (marker) path and the file of
    // the black-and-white or colour variant.
    enum Qualifier { Plural, PastTense, PersonMark, Er, Est, DiminutiveSmall, DiminutiveLarge, Demonstrative };
    static QString qualifierPath(Qualifier qualifier);
    void qualifier(Qualifier which, bool colour, QString& stored, QString& file) const;
    void pronounQualifier(bool colour, int index, QString& stored, QString& file) const;
    QStringList pronounQualifierNames() const { return m_pronounNames; }
    QStringList pronounQualifierPaths() const { return m_pronounPaths; }
    void buildPronounQualifierTable();
    bool preloadStandardQualifiers();
    // Which pronoun table the interface language has: 0 none, 1 Italian,
    // 2 the generic one, 3 Finnish.
    static int pronounTableOf(const QString& locale);
    // The pronoun table of an interface language: names (translated) and
    // picture paths by index; "None" with no path first. A language without
    // a table has the name "None" and no path at all.
    static void pronounTableFor(const QString& locale, QStringList& names, QStringList& paths);

    // The designer's folder models: every graphics folder and every
    // qualifier folder, each folder item holding its pictures (role 33) and
    // each root item its marker (role 34).
    void buildFolderModels();
    void refreshAllResourceFolders();
    void refreshLegacyMyPicsFolders();
    static bool isPictureFile(const QString& name);

private:
    WHoardlineManager();
    ~WHoardlineManager() override;
    void cacheFolderNames();
    void addPathToModel(const QString& path, QHash<QString, QStandardItem*>& roots, QStandardItemModel* model);
    static void scanFolder(const QString& root, const QString& top, const QString& marker, QStringList& into);
    void addMyPicsFolders();

    QString m_wordlistFolderName = QStringLiteral("WordlistDirDummy");
    WHoardlineUserEventManager* m_controller = nullptr;
    HoardlineApp* m_application = nullptr;
    WHoardlineSettingsManager* m_settingsManager = nullptr;
    QPointer<QObject> m_currentBrowser;
    QPointer<QObject> m_previewer;
    QString m_moduleName = QStringLiteral("MODULE_NONAME");
    bool m_initialised = false;
    Hoardline* m_mainWindow = nullptr;
    QPointer<QStandardItemModel> m_graphicsModel;
    QPointer<QStandardItemModel> m_qualifiersModel;
    bool m_developerMode = false;
    QStringList m_folderNames;
    QStringList m_pronounNames;
    QStringList m_pronounPaths;
};
