/*
 * Starts the wordlist program's subsystems and keeps its folder models and qualifier picture
 * tables. Pictures go by marked paths such as "$(PelRes)/graphics/a.emf", where a marker stands
 * for the real root folder: scanFolder() makes them, addPathToModel() files them in a tree, and
 * decodedPath() has the resource cache turn them into a file path. initialise() needs the module
 * name and the application set first. The refresh methods rebuild both models or only the MyPics
 * roots and then tell the main window.
 */
#include "WHoardlineManager.h"

#include "HoardlineApp.h"
#include "Hoardline.h"
#include "WDirectoryProvider.h"
#include "WHoardlineSettingsManager.h"
#include "WHoardlineUserEventManager.h"
#include "WImageResourceDecoder.h"
#include "WResourceCache.h"
#include "WResourcePreviewer.h"
#include "parlancore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>

namespace {
WHoardlineManager* hoardlineInstance = nullptr;

// Indexed by the Qualifier enum, so the order must match it: Plural is 0 and gives plural.emf,
// Demonstrative is 7 and gives the_rev.emf. A new enum value needs its path at the same position.
const char* const qualifierPaths[] = {
    "$(PelRes)/qualifiers/ppavix/p/plural.emf",    "$(PelRes)/qualifiers/ppavix/p/past tense.emf",
    "$(PelRes)/qualifiers/ppavix/p/person.emf",    "$(PelRes)/qualifiers/ppavix/e/er.emf",
    "$(PelRes)/qualifiers/ppavix/e/est.emf",       "$(PelRes)/graphics/pellix pavix/s/small.emf",
    "$(PelRes)/graphics/pellix pavix/b/big.emf",   "$(PelRes)/qualifiers/ppavix/t/the_rev.emf"};

QString decodedPath(const QString& stored, bool colour)
{
    // An empty path stays empty. Without a resource cache the stored path comes back unchanged,
    // still starting with its marker.
    if (stored.isEmpty() || !parlancore::pcl || !parlancore::pcl->resourceCache())
        return stored;
    return parlancore::pcl->resourceCache()->decodeGraphicPath(stored, colour);
}

QString normalisedRoot(const QString& path)
{
    // End slashes must go because scanFolder() swaps the root for the marker and keeps the rest,
    // which has to begin with "/". So "C:/Pics//" becomes "C:/Pics", while a lone "/" is kept.
    QString root = QDir::fromNativeSeparators(path);
    while (root.endsWith(QLatin1Char('/')) && root.size() > 1)
        root.chop(1);
    return root;
}
} // namespace

WHoardlineManager* WHoardlineManager::mgr()
{
    if (!hoardlineInstance)
        hoardlineInstance = new WHoardlineManager;
    return hoardlineInstance;
}

void WHoardlineManager::destroy()
{
    // The pointer is still set while the destructor runs, so a mgr() call made during it gets the
    // manager being deleted, not a new one. Once it is cleared, the next mgr() makes a fresh
    // manager without application or module name.
    delete hoardlineInstance;
    hoardlineInstance = nullptr;
}

WHoardlineManager::WHoardlineManager() = default;

WHoardlineManager::~WHoardlineManager()
{
    // Deletes just what the manager created itself; the application, main window, browser and
    // previewer are left alone. The models are held in QPointers, so one that is already gone is
    // null here and the delete does nothing.
    delete m_controller;
    delete m_settingsManager;
    delete m_graphicsModel;
    delete m_qualifiersModel;
    m_initialised = false;
}

bool WHoardlineManager::initialise()
{
    // The module name is "MODULE_NONAME" until setModuleName() is called. If either setter was
    // left out, nothing is started and the caller gets false.
    if (m_moduleName == QLatin1String("MODULE_NONAME") || !m_application)
        return false;
    // The library goes first because the subsystems reach the cache, the folders and the interface
    // language through parlancore::pcl.
    static_cast<parlancore*>(m_application)->startup();
    initialiseSubsystems();
    return m_initialised;
}

void WHoardlineManager::initialiseSubsystems()
{
    if (m_application)
        m_application->showMessage(tr("Initialising sub-systems in ListKeeper"));
    m_wordlistFolderName = tr("Wordlist", "The localised name of the older programs' wordlist folder");
    m_controller = new WHoardlineUserEventManager;
    m_settingsManager = new WHoardlineSettingsManager;
    m_settingsManager->changeCacheLevel(m_settingsManager->settings().cacheLevel());
    // Must come before buildFolderModels(), which labels its root items from these names; with the
    // list still empty the roots would show raw markers such as "$(PelPics)".
    cacheFolderNames();
    preloadStandardQualifiers();
    buildPronounQualifierTable();
    m_controller->setUpUserWordlist();
    if (m_application)
        m_application->showMessage(tr("Building resource model. This may take a while ..."));
    buildFolderModels();
    // Set last, so isInitialised() stays false while the models are being built.
    m_initialised = true;
    if (m_application)
        m_application->showMessage(tr("Sub-systems are successfully initialised."));
}

void WHoardlineManager::setCurrentBrowser(QObject* browser)
{
    if (m_currentBrowser != browser)
        m_currentBrowser = browser;
}

WResourcePreviewer* WHoardlineManager::resourcePreviewer() const
{
    // The QPointer turns null when the previewer is deleted, and the cast then gives null too, so
    // callers must check the result.
    return qobject_cast<WResourcePreviewer*>(m_previewer.data());
}

void WHoardlineManager::setResourcePreviewer(WResourcePreviewer* previewer)
{
    if (m_previewer != previewer)
        m_previewer = previewer;
}

WDirectoryProvider* WHoardlineManager::directoryProvider() const
{
    return parlancore::pcl ? parlancore::pcl->directoryProvider() : nullptr;
}

WXmlSettings* WHoardlineManager::settings() const
{
    // Points into the library's own settings: the caller must not delete it and must expect null
    // while no settings are loaded.
    return parlancore::pcl && parlancore::pcl->hasSettings() ? &parlancore::pcl->settings() : nullptr;
}

QStringList WHoardlineManager::rootMarkers()
{
    return {QStringLiteral("$(PelRes)"), QStringLiteral("$(PelPics)"), QStringLiteral("$(3rdParty)"),
            QStringLiteral("$(MyPics1)"), QStringLiteral("$(MyPics2)")};
}

void WHoardlineManager::cacheFolderNames()
{
    // Same order as rootMarkers(), and the accessors in the header use fixed positions in it (0
    // resources, 1 pictures, 2 third party, 3 and 4 MyPics). Moving an entry means changing all
    // three places.
    const QList<QPair<WDir::DirectoryIdentifier, QString>> roots = {
        {WDir::PelResources, QStringLiteral("PelResources")},
        {WDir::PellixPictures, QStringLiteral("Pellix Pictures")},
        {WDir::ThirdPartyResources, QStringLiteral("Third Party")},
        {WDir::LegacyPellixMyPics1, QStringLiteral("MyPics1")},
        {WDir::LegacyPellixMyPics2, QStringLiteral("MyPics2")}};
    m_folderNames.clear();
    for (const auto& [id, fallback] : roots) {
        QString name = fallback;
        const QString path = directoryProvider() ? normalisedRoot(directoryProvider()->path(id)) : QString();
        // The name shown is the last part of the real folder: "D:/Data/My Pictures" gives "My
        // Pictures". The fallback name is used only when no path is known.
        if (!path.isEmpty())
            name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        m_folderNames << name;
    }
}

QString WHoardlineManager::folderNameOfMarker(const QString& marker) const
{
    // indexOf() gives -1 for an unknown marker. The size check covers calls made before
    // cacheFolderNames() has filled the list; both cases return the marker itself.
    const int index = int(rootMarkers().indexOf(marker));
    return index >= 0 && index < m_folderNames.size() ? m_folderNames.at(index) : marker;
}

QString WHoardlineManager::qualifierPath(Qualifier qualifier)
{
    return QString::fromLatin1(qualifierPaths[int(qualifier)]);
}

void WHoardlineManager::qualifier(Qualifier which, bool colour, QString& stored, QString& file) const
{
    stored = qualifierPath(which);
    file = decodedPath(stored, colour);
}

int WHoardlineManager::pronounTableOf(const QString& locale)
{
    // Compares whole language names without regard to case: "polish" gives 2, while a code such as
    // "pl" or an empty locale gives 0.
    if (locale.compare(QLatin1String("Italian"), Qt::CaseInsensitive) == 0)
        return 1;
    for (const char* name : {"Czech", "Polish", "Greek", "Spanish", "Portuguese"})
        if (locale.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return 2;
    if (locale.compare(QLatin1String("Finnish"), Qt::CaseInsensitive) == 0)
        return 3;
    return 0;
}

void WHoardlineManager::buildPronounQualifierTable()
{
    pronounTableFor(parlancore::pcl ? parlancore::pcl->currentLocale() : QString(), m_pronounNames, m_pronounPaths);
}

void WHoardlineManager::pronounTableFor(const QString& locale, QStringList& names, QStringList& paths)
{
    names = QStringList{tr("None")};
    paths.clear();
    const int table = pronounTableOf(locale);
    if (table == 0)
        return;
    // The empty path pairs with "None", so that names and paths share one index from here on.
    paths << QString();
    const QStringList persons = {tr("1st Person Singular"), tr("1st Person Plural"), tr("2nd Person Singular"),
                                 tr("2nd Person Plural"),   tr("3rd Person Singular 1"), tr("3rd Person Singular 2"),
                                 tr("3rd Person Plural 1"), tr("3rd Person Plural 2")};
    // These four pictures are common to every table. Tables 1 and 2 add four more and end with
    // nine entries, counting "None"; table 3 adds nothing and ends with five.
    QStringList pictures = {QStringLiteral("$(PelRes)/qualifiers/ppavix/i/i.emf"),
                            QStringLiteral("$(PelRes)/qualifiers/ppavix/w/we.emf"),
                            QStringLiteral("$(PelRes)/qualifiers/ppavix/y/you.emf"),
                            QStringLiteral("$(PelRes)/qualifiers/ppavix/y/you plural.emf")};
    if (table == 1)
        pictures << QStringLiteral("$(PelRes)/graphics/ppavix languages/who.emf")
                 << QStringLiteral("$(PelRes)/qualifiers/ppavix/$/3rd person s.emf")
                 << QStringLiteral("$(PelRes)/qualifiers/ppavix/t/they.emf")
                 << QStringLiteral("$(PelRes)/qualifiers/ppavix/$/3rd person pl.emf");
    else if (table == 2)
        pictures << QStringLiteral("$(PelRes)/qualifiers/ppavix/p/person.emf")
                 << QStringLiteral("$(PelRes)/qualifiers/ppavix/i/it 1.emf")
                 << QStringLiteral("$(PelRes)/qualifiers/ppavix/t/they.emf")
                 << QStringLiteral("$(PelRes)/qualifiers/ppavix/i/it plural.emf");
    // Runs over the pictures, not the persons, so table 3 stops after "2nd Person Plural" and gets
    // no names without a picture.
    for (int i = 0; i < pictures.size(); ++i) {
        names << persons.at(i);
        paths << pictures.at(i);
    }
}

void WHoardlineManager::pronounQualifier(bool colour, int index, QString& stored, QString& file) const
{
    // For a language without a table, stored and file keep whatever the caller put in them. The
    // language is read now, but the paths date from the last buildPronounQualifierTable(), so a
    // language change calls for a rebuild.
    if (pronounTableOf(parlancore::pcl ? parlancore::pcl->currentLocale() : QString()) == 0)
        return;
    // A negative index is caught here and value() gives an empty string past the end, so both,
    // like index 0, yield no picture.
    stored = index >= 0 ? m_pronounPaths.value(index) : QString();
    file = decodedPath(stored, colour);
}

bool WHoardlineManager::preloadStandardQualifiers()
{
    if (!parlancore::pcl || !parlancore::pcl->resourceCache())
        return false;
    WResourceCache* cache = parlancore::pcl->resourceCache();
    // Covers enum values 0 to 4 in black-and-white and in colour, ten pictures in all. The range
    // relies on Plural being first and Est closing this group; the diminutives and the
    // demonstrative are not preloaded.
    for (int q = Plural; q <= Est; ++q)
        for (bool colour : {false, true})
            cache->getPicture(decodedPath(qualifierPath(Qualifier(q)), colour));
    return true;
}

bool WHoardlineManager::isPictureFile(const QString& name)
{
    static const QStringList suffixes = {QStringLiteral("emf"), QStringLiteral("wmf"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("bmp"),
                                         QStringLiteral("gif"), QStringLiteral("svg"), QStringLiteral("xbm"),
                                         QStringLiteral("xpm")};
    // Works on full paths as well: "a/Cat.EMF" passes, and "x.png/readme" fails because the text
    // after its last dot is "png/readme". A name without a dot fails.
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return dot >= 0 && suffixes.contains(name.mid(dot + 1), Qt::CaseInsensitive);
}

void WHoardlineManager::scanFolder(const QString& root, const QString& top, const QString& marker, QStringList& into)
{
    // Links are not followed, so a link cannot lead the scan out of the
    // folder or round in a circle.
    QDirIterator it(root, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::fromNativeSeparators(it.next());
        if (!isPictureFile(path))
            continue;
        // With top "C:/Res" and marker "$(PelRes)", the file "C:/Res/graphics/a.emf" becomes
        // "$(PelRes)/graphics/a.emf".
        QString marked = path;
        if (marked.startsWith(top))
            marked = marker + marked.mid(top.size());
        into << marked;
    }
}

void WHoardlineManager::addPathToModel(const QString& path, QHash<QString, QStandardItem*>& roots,
                                       QStandardItemModel* model)
{
    // For "$(PelRes)/graphics/animals/cat.emf" the marker is "$(PelRes)" and the rest
    // "graphics/animals/cat.emf". The loop below takes off "graphics" and "animals" as folder
    // items; "cat.emf" gets no item, and its full path is listed on "animals".
    const int slash = int(path.indexOf(QLatin1Char('/')));
    const QString marker = slash >= 0 ? path.left(slash) : path;
    QString rest = slash >= 0 ? path.mid(slash + 1) : QString();
    // The hash is keyed by marker, not by display name, so that folders scanned under the same
    // marker share one root item.
    QStandardItem* item = roots.value(marker);
    if (!item) {
        item = new QStandardItem(folderNameOfMarker(marker));
        // Root items keep their marker under Qt::UserRole + 2, since their text is a display name
        // from which the marker cannot be read back.
        item->setData(marker, Qt::UserRole + 2);
        item->setEditable(false);
        roots.insert(marker, item);
        model->appendRow(item);
    }
    int next;
    while ((next = int(rest.indexOf(QLatin1Char('/')))) >= 0) {
        const QString name = rest.left(next);
        rest = rest.mid(next + 1);
        QStandardItem* child = nullptr;
        // Looks for an existing child by exact text, letter case included, so "Cats" and "cats"
        // become two folders. Reusing a match keeps one item per folder however many pictures it
        // holds.
        for (int r = 0; r < item->rowCount() && !child; ++r)
            if (item->child(r)->text() == name)
                child = item->child(r);
        if (!child) {
            child = new QStandardItem(name);
            child->setEditable(false);
            item->appendRow(child);
        }
        item = child;
    }
    // The item data comes out as a copy, so the longer list has to be written back. A picture
    // lying directly in the root is listed on the root item itself.
    QStringList files = item->data(Qt::UserRole + 1).toStringList();
    files << path;
    item->setData(files, Qt::UserRole + 1);
}

void WHoardlineManager::buildFolderModels()
{
    // Assigns new models without deleting earlier ones, so a caller that rebuilds must delete them
    // first, as refreshAllResourceFolders() does.
    m_graphicsModel = new QStandardItemModel;
    m_qualifiersModel = new QStandardItemModel;
    for (QStandardItemModel* model : {m_graphicsModel.data(), m_qualifiersModel.data()})
        model->setHorizontalHeaderItem(0, new QStandardItem(tr("Folders")));
    QHash<QString, QStandardItem*> graphicsRoots;
    QHash<QString, QStandardItem*> qualifierRoots;

    // Remembers the pictures named in the decoder's table, so that the same picture found on disk
    // below is not listed a second time.
    QSet<QString> packaged;
    WImageResourceDecoder* decoder = parlancore::pcl ? parlancore::pcl->imageResourceDecoder() : nullptr;
    if (decoder && decoder->hasTable()) {
        QStringList graphics;
        QStringList qualifiers;
        const WImageResourceDecoder::Table& table = decoder->ResourceListTable();
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            packaged.insert(it.key());
            // Takes the part after the marker: "$(PelRes)/graphics/a/b.emf" gives "graphics".
            // Entries from other areas go into neither model.
            const QString area = it.key().section(QLatin1Char('/'), 1, 1);
            if (area == QLatin1String("graphics"))
                graphics << it.key();
            else if (area == QLatin1String("qualifiers"))
                qualifiers << it.key();
        }
        graphics.sort();
        qualifiers.sort();
        for (const QString& p : graphics)
            addPathToModel(p, graphicsRoots, m_graphicsModel);
        for (const QString& p : qualifiers)
            addPathToModel(p, qualifierRoots, m_qualifiersModel);
    }
    WDirectoryProvider* provider = directoryProvider();
    const auto root = [provider](WDir::DirectoryIdentifier id) {
        return provider ? normalisedRoot(provider->path(id)) : QString();
    };
    QStringList resources;
    // The current and the legacy folder share a marker, so their pictures merge under one root,
    // and a picture present in both gives the same marked path twice.
    for (const auto& [id, marker] : QList<QPair<WDir::DirectoryIdentifier, QString>>{
             {WDir::PelResources, QStringLiteral("$(PelRes)")},
             {WDir::LegacyPelResources, QStringLiteral("$(PelRes)")},
             {WDir::ThirdPartyResources, QStringLiteral("$(3rdParty)")},
             {WDir::LegacyThirdPartyResources, QStringLiteral("$(3rdParty)")}}) {
        const QString top = root(id);
        if (!top.isEmpty())
            scanFolder(top, top, marker, resources);
    }
    QStringList kept;
    for (const QString& path : resources) {
        const int slash = int(path.indexOf(QLatin1Char('/')));
        // Lower-cases what follows the marker but not the marker, which must still match
        // rootMarkers(): "$(PelRes)/Graphics/Cat.EMF" becomes "$(PelRes)/graphics/cat.emf". This
        // lets the area test and the removal of duplicates work whatever the case on disk.
        const QString marked = slash < 0 ? path : path.left(slash) + path.mid(slash).toLower();
        if (marked.contains(QLatin1String("/graphics/")) || marked.contains(QLatin1String("/qualifiers/")))
            kept << marked;
    }
    kept.sort();
    kept.removeDuplicates();
    for (const QString& path : kept) {
        if (packaged.contains(path))
            continue;
        // The area may lie at any depth here, and graphics is tested first, so a path holding both
        // folder names goes to the graphics model.
        if (path.contains(QLatin1String("/graphics/")))
            addPathToModel(path, graphicsRoots, m_graphicsModel);
        else
            addPathToModel(path, qualifierRoots, m_qualifiersModel);
    }
    QStringList pictures;
    const QString picturesRoot = root(WDir::PellixPictures);
    if (!picturesRoot.isEmpty())
        scanFolder(picturesRoot, picturesRoot, QStringLiteral("$(PelPics)"), pictures);
    const QString legacyPictures = root(WDir::LegacyPellixPictures);
    // When both settings name the same folder, it is scanned once. Pictures from two different
    // folders with the same marked path are merged below, but here the letter case is kept and
    // counts.
    if (!legacyPictures.isEmpty() && legacyPictures.compare(picturesRoot, Qt::CaseInsensitive) != 0)
        scanFolder(legacyPictures, legacyPictures, QStringLiteral("$(PelPics)"), pictures);
    pictures.sort();
    pictures.removeDuplicates();
    for (const QString& path : pictures)
        addPathToModel(path, graphicsRoots, m_graphicsModel);
    addMyPicsFolders();
    m_graphicsModel->sort(0);
    m_qualifiersModel->sort(0);
}

void WHoardlineManager::addMyPicsFolders()
{
    WDirectoryProvider* provider = directoryProvider();
    if (!provider || !m_graphicsModel)
        return;
    for (const auto& [id, marker] : QList<QPair<WDir::DirectoryIdentifier, QString>>{
             {WDir::LegacyPellixMyPics1, QStringLiteral("$(MyPics1)")},
             {WDir::LegacyPellixMyPics2, QStringLiteral("$(MyPics2)")}}) {
        const QString top = normalisedRoot(provider->path(id));
        if (top.isEmpty())
            continue;
        QStringList found;
        scanFolder(top, top, marker, found);
        found.sort();
        // A new hash for each folder makes a new root item. Root pointers from an earlier build
        // could belong to rows that refreshLegacyMyPicsFolders() has since removed.
        QHash<QString, QStandardItem*> roots;
        for (const QString& path : found)
            addPathToModel(path, roots, m_graphicsModel);
    }
}

void WHoardlineManager::refreshAllResourceFolders()
{
    if (!m_mainWindow)
        return;
    const auto answer = QMessageBox::warning(
        m_mainWindow, tr("Refreshing all graphical resources folders"),
        tr("You are about to refresh all graphical resources folders. It may take a while (i.e. few minutes "
           "depending on your machine). Do you wish to proceed? "),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // No is the default button, and closing the box also counts as a refusal, so the models stay
    // untouched without a clear Yes.
    if (answer != QMessageBox::Yes)
        return;
    // The old models must go before the build overwrites the pointers to them. The main window is
    // told only once the new ones are complete.
    delete m_graphicsModel;
    delete m_qualifiersModel;
    buildFolderModels();
    m_mainWindow->handleDesignerGraphicalResourcesModel();
}

void WHoardlineManager::refreshLegacyMyPicsFolders()
{
    if (!m_mainWindow || !m_graphicsModel)
        return;
    // Counts down because removing a row moves the later ones up: going upwards, the row after a
    // removed one would be skipped.
    for (int r = m_graphicsModel->rowCount() - 1; r >= 0; --r) {
        const QString text = m_graphicsModel->item(r)->text();
        if (text == myPics1FolderName() || text == myPics2FolderName())
            m_graphicsModel->removeRow(r);
    }
    addMyPicsFolders();
    // The MyPics roots were appended at the end, so the model is sorted again to bring them back
    // into place. The model object itself stays the same, unlike after a full refresh.
    m_graphicsModel->sort(0);
    m_mainWindow->handleDesignerGraphicalResourcesModel();
}

#include "moc_WHoardlineManager.cpp"
