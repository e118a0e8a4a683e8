/*
 * Turns an environment's stages, corner layout, panel preferences, home stackable and wordlists
 * into elements under the XML root and reads them back. Each add method makes a top-level element
 * that its load partner finds again by the same name. A stage frame reads and writes itself
 * through the serializer's current node, so that node is moved to the right element first and put
 * back to the root afterwards. Loading wordlists also touches the disk: a carried topic wordlist
 * may be installed in the topic folder or merged into the one there, and only then is it added to
 * the store.
 */
#include "WEnvironmentXmlSerializer.h"

#include "WEnvironmentFiles.h"

#include "WAbstractWordlistStore.h"
#include "WBorderLayout.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WDrawableFactory.h"
#include "WEnvironment.h"
#include "WLocalWordlistStore.h"
#include "WLogger.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"
#include "parlancore.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTracer.h"

#include <QApplication>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

namespace {
// These names are part of the file format: saving and loading share them, and a section saved
// under another name would be passed over as absent.
const QString interfaceDataElement = QStringLiteral("InterfaceData");
const QString stageDataElement = QStringLiteral("StageData");
const QString accessibilityDataElement = QStringLiteral("AccessibilityData");
const QString stageLayoutElement = QStringLiteral("StageLayout");

const QString wordlistsElement = QStringLiteral("Wordlists");

QString yesNo(bool on) { return on ? QStringLiteral("y") : QStringLiteral("n"); }

// Held inside a function so that the string is constructed on first use. It is one value for the
// whole process, and empty means that no override is set.
QString& topicFolderOverride()
{
    static QString folder;
    return folder;
}

// The wordlists the library's store offers, by identifier (none without a
// store).
QHash<QUuid, WWordlistInfo> libraryWordlists()
{
    // Maps each identifier to its information. A failed enumeration gives the same empty result as
    // a missing store, so callers see every wordlist as unknown here and need no error path of
    // their own.
    QHash<QUuid, WWordlistInfo> found;
    WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>();
    if (!store)
        return found;
    WWordlistInfoList list;
    QString error;
    if (!store->enumerateWordlists(WSymboliserCredentials(), list, error))
        return found;
    for (const WWordlistInfo& info : std::as_const(list))
        found.insert(info.uuid(), info);
    return found;
}

// Gives an empty string while the library object or its directory provider does not exist yet;
// callers take that as having no folder.
QString wellKnownFolder(WDir::DirectoryIdentifier id)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(id);
}

// The corners in the order of their attributes.
struct CornerKey {
    const char* key;
    WBorderLayout::CornerPosition corner;
};
// Saving and loading both walk this table, so an attribute and its corner cannot drift apart. The
// keys are attribute names in saved files.
constexpr CornerKey cornerKeys[] = {{"NW", WBorderLayout::NorthWest},
                                    {"NE", WBorderLayout::NorthEast},
                                    {"SW", WBorderLayout::SouthWest},
                                    {"SE", WBorderLayout::SouthEast}};
} // namespace

WEnvironmentXmlSerializer::WEnvironmentXmlSerializer()
{
    // The text is read straight into its store, not through the DOM: the
    // words of every text region, and the section of earlier builds.
    setSectionsKeptAsXml({WEnvironmentFiles::olderTextSectionName()});
    setElementsKeptAsXml({QStringLiteral("cmlData")});
}
WEnvironmentXmlSerializer::~WEnvironmentXmlSerializer() = default;

QString WEnvironmentXmlSerializer::documentDescriptor() const { return QStringLiteral("environment"); }

// With six significant digits 0.25 is written as "0.25" and 0.123456789 as "0.123457", so a size
// can change slightly on its first save.
QString WEnvironmentXmlSerializer::percentText(double percent) { return QString::number(percent, 'g', 6); }

// The stage's element becomes the current node before the frame serializes itself, so that the
// frame's content lands inside it. A stage without a frame is still written, with its position and
// size alone.
void WEnvironmentXmlSerializer::addStage(const WStage& stage)
{
    QDomElement e = createTopLevelNode(stageDataElement);
    e.setAttribute(QStringLiteral("BorderPosition"), QString::number(int(stage.position())));
    e.setAttribute(QStringLiteral("PercentSize"), percentText(stage.percentSize()));
    setCurrentNode(e);
    if (const WStageFrame* frame = stage.stageFrame())
        frame->serialize(*this);
    setCurrentNode(rootNode());
}

// Bad entries are skipped one by one, so one unusable stage does not keep the others from loading.
// The root is held in a local because the current node moves into each stage's content during the
// loop.
bool WEnvironmentXmlSerializer::loadStages(WEnvironment& environment)
{
    const QDomElement root = rootNode();
    for (QDomElement e = root.firstChildElement(stageDataElement); !e.isNull();
         e = e.nextSiblingElement(stageDataElement)) {
        bool ok = false;
        const int position = e.attribute(QStringLiteral("BorderPosition"), QStringLiteral("0")).toInt(&ok);
        // Text that is not a number makes toInt return 0 with ok false, and such a stage is
        // skipped without a warning. A number other than 0 that lies outside South to North is
        // logged first.
        if (!ok || position < int(WBorderLayout::South) || position > int(WBorderLayout::North)) {
            if (position != 0)
                W_TRACER(WLogger::GUI)(WLogger::Warning, "Stage at unknown border position %d skipped", position);
            continue;
        }
        const auto where = WBorderLayout::Position(position);
        // The first stage at a position wins. This also covers a stage the environment already had
        // there before loading began.
        if (environment.stage(where)) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Second stage at border position %d skipped", position);
            continue;
        }
        WStage* stage = environment.addStageWidget(where);
        if (!stage)
            continue;
        bool numeric = false;
        double percent = e.attribute(QStringLiteral("PercentSize")).toDouble(&numeric);
        // The size is a fraction of the whole, strictly between 0 and 1. A stored "0.25" is used
        // as it is, while "25", "1", "0" or a missing attribute falls back to the default for the
        // stage's orientation.
        if (!numeric || percent <= 0 || percent >= 1)
            percent = WStage::defaultStageSize(stage->orientation());
        stage->resizeTo(percent, true);
        const QDomElement first = e.firstChildElement(drawableNodeName());
        // A stage element without a drawable inside is valid: the stage stays in the environment,
        // sized but with no frame from the file.
        if (!first.isNull()) {
            // The drawable's type and then its content are read from the current node, so it must
            // point at the drawable before the factory is asked.
            setCurrentNode(first);
            QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(loadDrawableType(), stage);
            // The cast gives null both when the factory built nothing and when it built another
            // kind of drawable, so both end in the branch that takes the stage out again.
            if (auto* frame = qobject_cast<WStageFrame*>(d.data())) {
                stage->setStageFrame(frame);
                frame->deserialize(*this);
            } else {
                W_TRACER(WLogger::GUI)(WLogger::Warning, "Stage at border position %d holds no stage frame; "
                                                          "left out",
                                       position);
                // The drawable is deleted before the stage that was given to it as parent is
                // removed. Deleting null does nothing, so a factory that built nothing needs no
                // separate case.
                delete d.data();
                environment.removeStageWidget(where);
            }
        }
        setCurrentNode(root);
    }
    setCurrentNode(root);
    return true;
}

// Each corner's orientation is stored as the number of its Qt value: Qt::Horizontal is written as
// "1" and Qt::Vertical as "2".
void WEnvironmentXmlSerializer::addStageLayoutInfo(const WBorderLayout& layout)
{
    QDomElement e = createTopLevelNode(stageLayoutElement);
    for (const CornerKey& k : cornerKeys)
        e.setAttribute(QLatin1String(k.key), QString::number(int(layout.cornerPreference(k.corner))));
    setCurrentNode(rootNode());
}

// Without the element the layout keeps the corner preferences it already has; the result is true
// in that case too.
bool WEnvironmentXmlSerializer::loadStageLayoutInfo(WBorderLayout& layout)
{
    const QDomElement e = rootNode().firstChildElement(stageLayoutElement);
    if (!e.isNull()) {
        for (const CornerKey& k : cornerKeys)
            layout.setCornerPreference(k.corner, Qt::Orientation(e.attribute(QLatin1String(k.key)).toInt()));
    }
    setCurrentNode(rootNode());
    return true;
}

void WEnvironmentXmlSerializer::addInterfaceData(const WEnvironment& environment)
{
    QDomElement e = createTopLevelNode(interfaceDataElement);
    e.setAttribute(QStringLiteral("showSymbolChooser"), yesNo(environment.displaySymbolChooserOnRun()));
    e.setAttribute(QStringLiteral("showGraphicBrowser"), yesNo(environment.displayGraphicBrowserOnRun()));
    setCurrentNode(rootNode());
}

// False means that the file has no such section, and the environment's two settings are then left
// untouched. Within a section a missing attribute counts as "y", and a value other than exactly
// "y" switches the panel off.
bool WEnvironmentXmlSerializer::loadInterfaceData(WEnvironment& environment)
{
    const QDomElement e = rootNode().firstChildElement(interfaceDataElement);
    setCurrentNode(rootNode());
    if (e.isNull())
        return false;
    environment.setDisplaySymbolChooserOnRun(e.attribute(QStringLiteral("showSymbolChooser"), QStringLiteral("y"))
                                             == QLatin1String("y"));
    environment.setDisplayGraphicBrowserOnRun(e.attribute(QStringLiteral("showGraphicBrowser"), QStringLiteral("y"))
                                              == QLatin1String("y"));
    return true;
}

void WEnvironmentXmlSerializer::addAccessibilityInfo(const QUuid& homeStackable)
{
    QDomElement e = createTopLevelNode(accessibilityDataElement);
    e.setAttribute(QStringLiteral("homeStackable"), homeStackable.toString());
    setCurrentNode(rootNode());
}

// Without the section the caller's value stays as it was, so it should be initialised before the
// call. Text that is no valid identifier gives a null one.
void WEnvironmentXmlSerializer::loadAccessibilityInfo(QUuid& homeStackable)
{
    const QDomElement e = rootNode().firstChildElement(accessibilityDataElement);
    if (!e.isNull())
        homeStackable = QUuid(e.attribute(QStringLiteral("homeStackable")));
    setCurrentNode(rootNode());
}

// ---------------------------------------------------------------- wordlists

QString WEnvironmentXmlSerializer::topicWordlistEntry(const QUuid& id)
{
    // The same name serves inside the archive and in the topic folder. It is built from the
    // identifier's hex digits and hyphens, so it holds no path separator.
    return id.toString(QUuid::WithoutBraces) + QStringLiteral(".tykf");
}

void WEnvironmentXmlSerializer::setTopicWordlistFolder(const QString& folder) { topicFolderOverride() = folder; }

// The override is looked at on each call, so setting it to an empty string brings the well-known
// folder back. The result may be empty when that folder is not known.
QString WEnvironmentXmlSerializer::topicWordlistFolder()
{
    if (!topicFolderOverride().isEmpty())
        return topicFolderOverride();
    return wellKnownFolder(WDir::TopicWordlists);
}

// Saves only the chosen wordlists that the text really uses. Third-party wordlists are recorded by
// identifier and name, while topic wordlists also bring their compiled file along, so that another
// computer can install them.
void WEnvironmentXmlSerializer::addWordlistInfo(const WLocalWordlistStore& store,
                                                const QList<QPair<QUuid, QUuid>>& used)
{
    QDomElement root = createTopLevelNode(wordlistsElement);
    // Many entries may come from one wordlist, so the pairs are first reduced to a set of wordlist
    // identifiers.
    QSet<QUuid> usedLists;
    for (const auto& pair : used)
        usedLists.insert(pair.first);
    const QHash<QUuid, WWordlistInfo> library = libraryWordlists();
    QDomElement files = document().createElement(QStringLiteral("wordlistFiles"));
    const WWordlistInfo::Context contexts[] = {WWordlistInfo::Topic, WWordlistInfo::ThirdParty};
    for (WWordlistInfo::Context context : contexts) {
        for (const QUuid& id : store.getWordlists(context)) {
            if (!usedLists.contains(id))
                continue;
            QDomElement w = document().createElement(QStringLiteral("wordlist"));
            w.setAttribute(QStringLiteral("uid"), id.toString());
            w.setAttribute(QStringLiteral("context"), context == WWordlistInfo::Topic ? QStringLiteral("topic")
                                                                                   : QStringLiteral("thirdparty"));
            const WWordlistInfo info = library.value(id);
            // A wordlist the library does not know is still listed, with an empty name and no
            // change time, so its identifier is not lost on saving.
            w.setAttribute(QStringLiteral("name"), library.contains(id) ? info.name() : QString());
            // On loading, this time decides whether the installed wordlist is newer than the
            // carried one. Without it that comparison is left out.
            if (library.contains(id) && info.lastChange().isValid())
                w.setAttribute(QStringLiteral("modified"), info.lastChange().toString(Qt::ISODate));
            files.appendChild(w);
            if (context == WWordlistInfo::Topic && library.contains(id)) {
                // The installed file may be named after the wordlist, but it enters the archive
                // under its identifier, the only name the loading side looks for.
                const QString compiled = installedTopicFile(id, info.name());
                if (!compiled.isEmpty())
                    addExtraFile(compiled, topicWordlistEntry(id));
            }
        }
    }
    // The element is attached only when it has entries. The loader copes with its absence, because
    // looking for children of a null element finds none.
    if (files.hasChildNodes())
        root.appendChild(files);
    // The environment's own entries its text uses, and those of the user's
    // own wordlist, travel with it.
    writeCustomEntries(root, used, store, store.evanescentWordlistId(),
                       WServiceRegistry::get<WAbstractWordlistStore>());
    QDomElement restricted = document().createElement(QStringLiteral("restrictedSymbols"));
    restricted.setAttribute(QStringLiteral("show"), yesNo(store.showingSexEdSymbols()));
    root.appendChild(restricted);
    setCurrentNode(rootNode());
}

namespace {
WEnvironmentXmlSerializer::MergeQuestion s_mergeQuestion = nullptr;
} // namespace

// A question given by the program takes precedence and is asked on whatever thread calls.
// Otherwise a message box is needed, which requires a QApplication and its own thread; without
// them the answer is no. An answer other than Yes also leaves the wordlist alone.
bool WEnvironmentXmlSerializer::mayChangeInstalledTopic(const QString& name)
{
    if (s_mergeQuestion)
        return s_mergeQuestion(name);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return false;
    const QString question =
        QCoreApplication::translate("WEnvironmentXmlSerializer",
                                    "The file being opened carries its own copy of the topic wordlist \"%1\", which "
                                    "is shared by all users of this computer. Add its words to the installed "
                                    "wordlist?")
            .arg(name);
    return QMessageBox::question(QApplication::activeWindow(), QCoreApplication::applicationName(), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void WEnvironmentXmlSerializer::setMergeQuestion(MergeQuestion question)
{
    s_mergeQuestion = question;
}

// The identifier's file is preferred over one named after the wordlist. With the name "Animals"
// the second try is "Animals.tykf" in the same folder; with an empty name only the first try is
// made.
QString WEnvironmentXmlSerializer::installedTopicFile(const QUuid& id, const QString& name)
{
    const QString folder = topicWordlistFolder();
    if (folder.isEmpty() || id.isNull())
        return QString();
    const QString byId = QDir(folder).filePath(topicWordlistEntry(id));
    if (QFileInfo(byId).isFile())
        return byId;
    // A wordlist installed from a document file is named after itself; the
    // name comes from the wordlist store, and only a bare one is used.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')) || name.contains(QChar(0)))
        return QString();
    const QString byName = QDir(folder).filePath(name + QStringLiteral(".tykf"));
    // QFileInfo::isFile follows links, so a link to a file would pass it; the second test turns
    // such a link down for a file found by name.
    return QFileInfo(byName).isFile() && !QFileInfo(byName).isSymLink() ? byName : QString();
}

// The steps run from harmless to lasting: find and read the carried file, install it if there is
// none yet, compare change times, ask the user, and only then rewrite the installed file. The
// result tells the caller which step ended it; the error text is set for TopicFailed and
// TopicKeptByUser only.
WEnvironmentXmlSerializer::TopicRestore
WEnvironmentXmlSerializer::installCarriedTopicWordlist(const QUuid& id, const QDateTime& modified,
                                                       QString* error) const
{
    // Stores the reason if the caller wants one and gives the result, so that each failing step
    // can leave in a single statement.
    auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return TopicFailed;
    };
    // The carried file is found by the identifier alone: the name in the
    // file never becomes part of a path.
    const QString carried = extractedFile(topicWordlistEntry(id));
    const QString folder = topicWordlistFolder();
    // Having nothing to install, or nowhere to put it, is no failure: the caller gets TopicMissing
    // and no error text.
    if (carried.isEmpty() || folder.isEmpty() || id.isNull())
        return TopicMissing;
    // Read whole first: a damaged carried list must not cost the user
    // anything installed.
    QList<WWordlistEntry> entries;
    if (!readCompiledWordlist(carried, entries))
        return failed(QStringLiteral("The topic wordlist %1 the file carries is damaged").arg(id.toString()));

    const QHash<QUuid, WWordlistInfo> library = libraryWordlists();
    // The library's name and change time are used only if it lists the identifier as a topic
    // wordlist. Otherwise the installed file can be found by its identifier alone.
    const bool known = library.contains(id) && library.value(id).context() == WWordlistInfo::Topic;
    const QString installed = installedTopicFile(id, known ? library.value(id).name() : QString());
    if (installed.isEmpty()) {
        if (!QDir().mkpath(folder))
            return failed(QStringLiteral("The folder \"%1\" cannot be made").arg(folder));
        if (!writeCompiledWordlist(QDir(folder).filePath(topicWordlistEntry(id)), entries))
            return failed(QStringLiteral("The topic wordlist %1 cannot be installed").arg(id.toString()));
        return TopicCopied;
    }
    // The installed list changed after the one carried was saved: the
    // user's newer work stays as it is.
    const QDateTime installedChange = known ? library.value(id).lastChange() : QDateTime();
    // If the carried wordlist was saved on Monday and the installed one changed on Tuesday, the
    // installed one is kept and nobody is asked. Equal times, or a time missing on either side,
    // lead on to the question.
    if (modified.isValid() && installedChange.isValid() && modified < installedChange)
        return TopicKeptNewer;
    // For a wordlist the library does not know, the file was found by its identifier, so the user
    // sees that identifier in place of a name.
    const QString name = known ? library.value(id).name() : QFileInfo(installed).completeBaseName();
    if (!mayChangeInstalledTopic(name)) {
        if (error)
            *error = QStringLiteral("The words of the topic wordlist \"%1\" in the environment were not added to "
                                    "the installed wordlist \"%1\", which all users of this computer share: it is "
                                    "kept as it was")
                         .arg(name);
        return TopicKeptByUser;
    }
    // The installed entries are the base and the carried ones are merged into them, so the order
    // of the arguments matters. If the installed file cannot be read, nothing is written over it.
    QList<WWordlistEntry> merged;
    if (!readCompiledWordlist(installed, merged))
        return failed(QStringLiteral("The installed topic wordlist %1 cannot be read").arg(id.toString()));
    mergeWordlistEntries(merged, entries);
    if (!writeCompiledWordlist(installed, merged))
        return failed(QStringLiteral("The topic wordlist %1 cannot be written").arg(id.toString()));
    return TopicMerged;
}

// Restores the choice of wordlists, then the custom entries, then the restricted symbols setting.
// Problems with single wordlists become warnings and do not stop the loading.
bool WEnvironmentXmlSerializer::loadWordlistInfo(WLocalWordlistStore& store, QStringList* warnings)
{
    // Cleared on each call, so that a serializer used again does not report what an earlier load
    // found missing.
    m_missingWordlists = false;
    setCurrentNode(rootNode());
    const QDomElement root = rootNode().firstChildElement(wordlistsElement);
    // Switched off before the early return, so that a file without a wordlists section does not
    // leave an earlier setting on.
    store.setShowingSexEdSymbols(false);
    if (root.isNull())
        return true;
    auto warn = [warnings](const QString& text) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "%s", qPrintable(text));
        if (warnings)
            warnings->append(text);
    };
    // Read once before the loop. Only the third-party check uses it, so topic wordlists installed
    // during the loop need not appear in it.
    const QHash<QUuid, WWordlistInfo> library = libraryWordlists();
    const QDomElement files = root.firstChildElement(QStringLiteral("wordlistFiles"));
    for (QDomElement w = files.firstChildElement(QStringLiteral("wordlist")); !w.isNull();
         w = w.nextSiblingElement(QStringLiteral("wordlist"))) {
        const QUuid id(w.attribute(QStringLiteral("uid")));
        const QString context = w.attribute(QStringLiteral("context"));
        // A missing or malformed identifier reads as null, and the entry is skipped without a
        // warning.
        if (id.isNull())
            continue;
        if (context == QLatin1String("thirdparty")) {
            if (!library.contains(id) || library.value(id).context() != WWordlistInfo::ThirdParty) {
                // The environment opens without it; its words are
                // symbolised again with the wordlists installed here.
                m_missingWordlists = true;
                warn(QStringLiteral("The third-party wordlist \"%1\" %2 is not installed here; the environment "
                                    "opens without it")
                         .arg(w.attribute(QStringLiteral("name")), id.toString()));
                continue;
            }
            // The store may already hold the wordlist, or the file may list it twice; the test
            // keeps it from being added again.
            if (!store.getWordlists(WWordlistInfo::ThirdParty).contains(id))
                store.addWordlist(WWordlistInfo::ThirdParty, id);
        } else if (context == QLatin1String("topic")) {
            const QDateTime modified = QDateTime::fromString(w.attribute(QStringLiteral("modified")), Qt::ISODate);
            QString error;
            const TopicRestore r = installCarriedTopicWordlist(id, modified, &error);
            // Only these two results come with an error text. A wordlist that was not carried, or
            // whose installed copy is newer, passes without a warning.
            if (r == TopicFailed || r == TopicKeptByUser)
                warn(error);
            // The topic wordlist joins the store whatever the restore gave, even when it failed,
            // so the environment's choice of wordlists is kept.
            if (!store.getWordlists(WWordlistInfo::Topic).contains(id))
                store.addWordlist(WWordlistInfo::Topic, id);
        }
    }
    readCustomEntries(root, store, WServiceRegistry::get<WAbstractWordlistStore>());
    const QDomElement restricted = root.firstChildElement(QStringLiteral("restrictedSymbols"));
    // A file turns restricted symbols on only for a user allowed to see them.
    store.setShowingSexEdSymbols(!restricted.isNull()
                                 && restricted.attribute(QStringLiteral("show"), QStringLiteral("n"))
                                        == QLatin1String("y")
                                 && WLocalWordlistStore::userAllowsRestrictedSymbols());
    setCurrentNode(rootNode());
    return true;
}
