/*
 * Stores wordlists as compiled files and finds them by id through an in-memory registry that maps
 * each id to a path. Enumeration walks the context folders, compiles text lists that are new or
 * changed, reads the id of every compiled file and fills the registry; lookups trigger it when the
 * registry is empty. Reads open a short-lived wordlist object on the registered path. Writes
 * resolve the path, take the per-file write lock, check that the file still carries the expected
 * id and rebuild the whole file. The registry has a read-write lock of its own, separate from the
 * per-file locks.
 */
#include "WDiskBasedWordlistStore.h"

#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WDiskBasedWordlist.h"
#include "WGenericDiskBasedHash.h"
#include "WLockedFile.h"
#include "WRuntimeFunctions.h"
#include "WSymboliserCredentials.h"
#include "WUserFolders.h"
#include "WUuidGenerator.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"
#include "parlancore.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QReadLocker>
#include <QStringDecoder>
#include <QWriteLocker>
#include <memory>
#include <unistd.h>

namespace {

// Pinned because QDataStream lays out types such as QDateTime differently between versions. A
// reader of these records has to set the same version, and raising it here would change the bytes
// of newly written files.
constexpr QDataStream::Version kWordlistStreamVersion = QDataStream::Qt_6_4;

// The order the enumeration walks the contexts in.
const WWordlistInfo::Context kEnumerationOrder[] = {WWordlistInfo::ThirdParty, WWordlistInfo::Lexical,
                                                    WWordlistInfo::Topic,      WWordlistInfo::User,
                                                    WWordlistInfo::Temp,       WWordlistInfo::Evanescent};

// For a context without a folder of its own, known comes back false and the returned StartMarker
// is only a filler that the caller must not use.
WDir::DirectoryIdentifier folderOf(WWordlistInfo::Context context, bool& known)
{
    known = true;
    switch (context) {
    case WWordlistInfo::Lexical: return WDir::LexicalWordlists;
    case WWordlistInfo::Topic: return WDir::TopicWordlists;
    case WWordlistInfo::User: return WDir::UserWordlists;
    case WWordlistInfo::ThirdParty: return WDir::ThirdPartyWordlists;
    case WWordlistInfo::Evanescent: return WDir::UserEvanescentWordlists;
    case WWordlistInfo::Temp: return WDir::UserTempWordlists;
    default: break;
    }
    known = false;
    return WDir::StartMarker;
}

// An empty folder stays empty, so that "no folder" does not turn into the file system root. The
// closing slash lets pathFor append a name directly and makes prefix tests match whole folder
// names: "/w/user/" is no prefix of "/w/user2/a.tykf".
QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// One wordlist's read-modify-write is serialised: first among this
// process's threads (a mutex per file), then among processes (an exclusive
// lock on a lock file of its own in the user's runtime folder; the kernel
// drops it when a holder dies).
class WordlistWriteLock
{
public:
    // Blocks until the mutex of this path is free. The mutex is not recursive, so a thread that
    // already holds the lock for a path must not construct a second one for it; that is why
    // overwriteLocked leaves the locking to its callers.
    explicit WordlistWriteLock(const QString& path)
    {
        // Made absolute so that a relative and an absolute spelling of the path lead to the same
        // mutex and the same lock file.
        const QString canonical = QFileInfo(path).absoluteFilePath();
        {
            // The table is shared by all stores of the process, and entries are not removed from
            // it, so every later lock on a path gets the same mutex.
            static QMutex tableLock;
            static QHash<QString, std::shared_ptr<QMutex>> table;
            QMutexLocker lock(&tableLock);
            std::shared_ptr<QMutex>& entry = table[canonical];
            if (!entry)
                entry = std::make_shared<QMutex>();
            m_mutex = entry;
        }
        // Taken after the table lock was released at the end of the block above; a thread waiting
        // here for one wordlist does not hold up threads that want another.
        m_mutex->lock();
        // The user's private runtime folder (never a shared one such as
        // /tmp, which Qt falls back to without a runtime folder).
        QString folder = WUserFolders::temporaryRoot();
        if (folder.isEmpty())
            folder = QDir::tempPath() + QStringLiteral("/parlance-%1").arg(::getuid());
        folder += QStringLiteral("/wordlist-locks");
        if (QDir().mkpath(folder))
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The path itself contains slashes and can be long, so its digest names the lock file: 40
        // hex digits, the same in every process that uses the same path.
        const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
        m_file.setFileName(folder + QLatin1Char('/') + QString::fromLatin1(digest) + QStringLiteral(".lock"));
        if (m_file.open(QIODevice::ReadWrite))
            m_file.lock(WLockedFile::WriteLock, true);
    }
    // Releases in the reverse order of taking: the lock file is closed before the next thread of
    // this process can pass the mutex.
    ~WordlistWriteLock()
    {
        m_file.close();
        m_mutex->unlock();
    }

private:
    // Shared ownership with the table, so the mutex stays alive as long as this lock refers to it.
    std::shared_ptr<QMutex> m_mutex;
    WLockedFile m_file;
};

// The digest covers the raw bytes, so a change of encoding or line ends alone also counts as a
// changed text. An empty result means the file could not be opened, which enumerateDirectory takes
// as "leave the compiled file alone".
QString digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return md5HexDigest(file.readAll());
}

} // namespace

WDiskBasedWordlistStore::WDiskBasedWordlistStore(QObject* parent) : QObject(parent)
{
}

// Wordlists refer to the store through a QPointer, which becomes null here, so a wordlist that
// outlives its store does not keep a dangling pointer.
WDiskBasedWordlistStore::~WDiskBasedWordlistStore() = default;

// Nothing is prepared in advance; the registry is filled by the first enumeration, which lookUp
// starts by itself when needed.
bool WDiskBasedWordlistStore::initialize()
{
    return true;
}

void WDiskBasedWordlistStore::uninitialize()
{
}

QString WDiskBasedWordlistStore::directoryForContext(WWordlistInfo::Context context) const
{
    // A folder that was set wins even when it is empty, so setting an empty folder switches the
    // context off: enumeration skips it and pathFor refuses to create in it.
    if (m_folders.contains(int(context)))
        return m_folders.value(int(context));
    bool known = false;
    const WDir::DirectoryIdentifier id = folderOf(context, known);
    // Without the global object or its directory provider the context counts as having no folder,
    // which callers recognise by the empty string.
    if (!known || !parlancore::pcl || !parlancore::pcl->directoryProvider())
        return QString();
    return withSlash(parlancore::pcl->directoryProvider()->path(id));
}

// Paths already in the registry are not touched; the next enumerateWordlists builds it anew from
// the folders then in force.
void WDiskBasedWordlistStore::setDirectoryForContext(WWordlistInfo::Context context, const QString& folder)
{
    m_folders.insert(int(context), withSlash(folder));
}

// Each call uses a fresh stream, so every record can be decoded on its own, independent of the
// records before it. The version is set before the callback writes anything.
QByteArray WDiskBasedWordlistStore::encode(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kWordlistStreamVersion);
    write(out);
    return bytes;
}

// Sub-folders are allowed: "animals/birds" passes. "animals//birds" and "animals/" are refused
// because splitting at "/" leaves an empty part, and "../birds" because of its first part. The
// check is purely textual; links on disk are dealt with in pathFor.
bool WDiskBasedWordlistStore::isSafeName(const QString& name)
{
    // QDir::isAbsolutePath also catches names that begin with a colon, which Qt treats as resource
    // paths.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || QDir::isAbsolutePath(name))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.unicode() == 0x7f)
            return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// Makes the context folder but not the sub-folders named in name; createWordlist makes those once
// the path has been accepted.
QString WDiskBasedWordlistStore::pathFor(WWordlistInfo::Context context, const QString& name, const QString& suffix,
                                         QString& error) const
{
    const QString folder = directoryForContext(context);
    if (folder.isEmpty()) {
        error = tr("There is no wordlist folder for that context.");
        return QString();
    }
    if (!isSafeName(name)) {
        error = tr("The wordlist name \"%1\" is not allowed.").arg(name);
        return QString();
    }
    // A context folder nothing was written to yet is made now: the first
    // wordlist of a fresh installation must not be refused for its lack.
    QDir().mkpath(folder);
    const QString path = QDir::cleanPath(folder + name + suffix);
    // The canonical folder of the file must lie inside the context's own
    // (a link inside the folder must not lead out of it).
    const QString root = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the walk goes up to the
    // nearest folder that does. For "a/b/birds" in "/w/user/" with only "a" present, it goes from
    // "/w/user/a/b" to "/w/user/a". If "a" is a link to "/other", the canonical parent is "/other"
    // and the name is refused.
    QString parent = QFileInfo(path).absolutePath();
    while (!parent.isEmpty() && !QFileInfo::exists(parent))
        parent = QFileInfo(parent).absolutePath();
    const QString canonicalParent = QFileInfo(parent).canonicalFilePath();
    // The slash added to root keeps a sibling such as "/w/user2" from passing as a part of
    // "/w/user".
    if (root.isEmpty() || canonicalParent.isEmpty()
        || (canonicalParent != root && !canonicalParent.startsWith(root + QLatin1Char('/')))) {
        error = tr("The wordlist name \"%1\" is not allowed.").arg(name);
        return QString();
    }
    return path;
}

// Takes no lock itself. Each failed addRecord abandons the unfinished write before returning
// false. Two entries give nine records: five of metadata and two for each entry.
bool WDiskBasedWordlistStore::buildWordlistFile(const QString& path, const QString& name, const QUuid& id,
                                                const QString& srcHash, const QDateTime& lastChange,
                                                const QList<WWordlistEntry>& entries)
{
    WGenericDiskBasedHash hash(path);
    if (!hash.prepareForWriting())
        return false;
    const QString uuidText = id.toString();
    const qint32 count = qint32(entries.size());
    if (!hash.addRecord(WDiskBasedWordlist::UuidKey, encode([&](QDataStream& s) { s << uuidText; }))
        || !hash.addRecord(WDiskBasedWordlist::MtimeKey, encode([&](QDataStream& s) { s << lastChange; }))
        || !hash.addRecord(WDiskBasedWordlist::CountKey, encode([&](QDataStream& s) { s << count; }))
        || !hash.addRecord(WDiskBasedWordlist::SrcHashKey, encode([&](QDataStream& s) { s << srcHash; }))
        || !hash.addRecord(WDiskBasedWordlist::NameKey, encode([&](QDataStream& s) { s << name; }))) {
        hash.abandonWrite();
        return false;
    }
    for (const WWordlistEntry& entry : entries) {
        const QByteArray bytes = encode([&](QDataStream& s) { s << entry; });
        // The full entry is stored under both keys, so a lookup by word and one by id each find it
        // without a second step. Entries that share a word add several records under that key,
        // while the id tells them apart.
        if (!hash.addRecord(entry.word(), bytes) || !hash.addRecord(entry.uuid().toString(), bytes)) {
            hash.abandonWrite();
            return false;
        }
    }
    // Written beside the old file and renamed over it when complete.
    return hash.finalizeWrite();
}

// The entries are cleared only after the file was read, so a false return leaves the caller's list
// as it was. A file with just a header, or with nothing at all, returns true with no entries.
bool WDiskBasedWordlistStore::readTykList(const QString& path, QList<WWordlistEntry>& entries)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QString text;
    // The mark is cut off by hand: three bytes for UTF-8, two for either UTF-16 order.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decode = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decode(bytes.mid(2));
    } else {
        auto utf8 = QStringDecoder(QStringConverter::Utf8);
        text = utf8(bytes);
        // The decoding runs when the decoder's result is converted to the QString above, so the
        // error state can only be asked for after that assignment.
        if (utf8.hasError()) {
            // Text wordlists of the older programs are Windows Western.
            auto western = QStringDecoder("windows-1252");
            // The named codec may be missing from a Qt build, and Latin-1 then stands in. The two
            // differ only in bytes 0x80 to 0x9F: 0x93 is a curly quote in Windows-1252 but a
            // control character in Latin-1.
            text = western.isValid() ? western(bytes) : QString::fromLatin1(bytes);
        }
    }
    entries.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Starts at 1 to pass over the header line.
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Splitting at "\n" leaves the "\r" of a Windows line end in place. Without this cut a
        // blank line would hold "\r", would not be empty and would not end the list.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            break;
        entries.append(WWordlistEntry::fromTykString(line, true));
    }
    return true;
}

// Works in three passes: text lists are compiled, then compiled files are listed, then sub-folders
// are visited. The order matters, because a text compiled in the first pass is found as a compiled
// file by the second. The caller must hold m_lock for writing, since the registry is filled here.
bool WDiskBasedWordlistStore::enumerateDirectory(const QString& folder, const QString& root,
                                                 WWordlistInfo::Context context, WWordlistInfoList& result,
                                                 QString& error)
{
    const QDir dir(folder);
    // Gives the path below root without its last extension: with root "/w/", the file
    // "/w/animals/birds.tyk" becomes "animals/birds", and "a.b.tyk" becomes "a.b".
    auto relative = [&](const QString& file) {
        QString name = QDir(root).relativeFilePath(dir.filePath(file));
        return name.left(name.lastIndexOf(QLatin1Char('.')));
    };
    const QStringList texts = dir.entryList({QStringLiteral("*.tyk")}, QDir::Files, QDir::Name);
    for (const QString& file : texts) {
        const QString textPath = dir.filePath(file);
        // "birds.tyk" becomes "birds.tykf"; createWordlist goes the other way by dropping the last
        // character.
        const QString compiled = textPath + QLatin1Char('f');
        if (!QFileInfo::exists(compiled)) {
            QList<WWordlistEntry> entries;
            if (!readTykList(textPath, entries))
                continue;
            // A failed build leaves its message in error but does not end the walk, so one bad
            // list does not hide the others.
            if (!buildWordlistFile(compiled, relative(file), WUuidGenerator::generateUuid(), digestOf(textPath),
                                   QDateTime::currentDateTime(), entries))
                error = tr("Failed to build wordlist file.");
            continue;
        }
        // A text wordlist changed since it was compiled is compiled again,
        // keeping the wordlist's id and name.
        WDiskBasedWordlist existing(compiled, this);
        const QString stored = existing.srcHash();
        const QString now = digestOf(textPath);
        // An empty stored digest marks a list that was not compiled from a text, so a text beside
        // it does not replace its entries. An empty current digest means the text could not be
        // read, and equal digests mean nothing changed.
        if (stored.isEmpty() || now.isEmpty() || stored == now)
            continue;
        QList<WWordlistEntry> entries;
        if (!readTykList(textPath, entries))
            continue;
        // The id has to survive the rebuild, as callers refer to the wordlist by it. A file that
        // yields no id is left as it is.
        const QUuid id = existing.uuid();
        if (id.isNull())
            continue;
        WordlistWriteLock lock(compiled);
        // The name comes from the compiled file, not from the file name, so a name given by
        // renameWordlist is kept.
        buildWordlistFile(compiled, existing.name(), id, now, QDateTime::currentDateTime(), entries);
    }
    const QStringList compiledFiles = dir.entryList({QStringLiteral("*.tykf")}, QDir::Files, QDir::Name);
    for (const QString& file : compiledFiles) {
        const QString path = dir.filePath(file);
        WDiskBasedWordlist wordlist(path, this);
        const QUuid id = wordlist.uuid();
        if (id.isNull())
            continue; // not a compiled wordlist of this store
        result.append(WWordlistInfo(context, id, relative(file), wordlist.count(), wordlist.lastChangeTime()));
        // Should two files carry the same id, such as a copied wordlist, the one met last is the
        // one the registry points to.
        m_registry.insert(id, path);
    }
    // Leaving out symbolic links keeps the recursion inside the context's folder and free of
    // loops.
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& sub : folders) {
        if (sub.startsWith(QLatin1Char('.')))
            continue;
        WWordlistInfoList inner;
        // The root is passed on unchanged, so names from deeper levels stay relative to the
        // context's folder and not to the sub-folder.
        if (!enumerateDirectory(dir.filePath(sub) + QLatin1Char('/'), root, context, inner, error))
            return false;
        for (const WWordlistInfo& info : std::as_const(inner))
            result.append(info);
    }
    return true;
}

bool WDiskBasedWordlistStore::enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList& wordlists,
                                                 QString& error)
{
    // Held for the whole walk, so that lookUp cannot see a registry that is cleared or only partly
    // filled.
    QWriteLocker lock(&m_lock);
    m_registry.clear();
    wordlists.clear();
    QList<WWordlistInfoList> lists;
    QStringList done;
    for (WWordlistInfo::Context context : kEnumerationOrder) {
        WWordlistInfoList list;
        const QString folder = directoryForContext(context);
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // Contexts may share a folder. It is then walked once and its lists belong to the context
        // that comes first in kEnumerationOrder: a folder set for both Lexical and User is
        // reported as Lexical.
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !done.contains(canonical)) {
            done << canonical;
            if (!enumerateDirectory(folder, folder, context, list, error))
                return false;
        }
        lists << list;
    }
    for (const WWordlistInfoList& list : std::as_const(lists))
        for (const WWordlistInfo& info : list)
            wordlists.append(info);
    return true;
}

// A registry that is not empty is taken as it stands: an id it lacks is reported as unknown
// without a new walk. No message is set in that case, so callers supply their own.
bool WDiskBasedWordlistStore::lookUp(const QUuid& id, QString& path, QString& error)
{
    bool empty = false;
    {
        // The block ends the read lock before the enumeration, which takes the same lock for
        // writing; still holding it there would block this thread for good.
        QReadLocker lock(&m_lock);
        empty = m_registry.isEmpty();
    }
    if (empty) {
        WWordlistInfoList unused;
        if (!enumerateWordlists(WSymboliserCredentials(), unused, error))
            return false;
    }
    QReadLocker lock(&m_lock);
    path = m_registry.value(id);
    return !path.isEmpty();
}

// The caller owns the new object and must delete it, as the methods below do through a unique_ptr.
// On failure result is not set.
bool WDiskBasedWordlistStore::getWordlist(const WSymboliserCredentials&, const QUuid& id, WAbstractWordlist*& result,
                                          QString& error)
{
    QString path;
    if (!lookUp(id, path, error)) {
        error = tr("Cannot find a wordlist with the ID specified.");
        return false;
    }
    result = new WDiskBasedWordlist(path, this);
    return true;
}

bool WDiskBasedWordlistStore::getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& id,
                                              WWordlistInfo& info, QString& error)
{
    WAbstractWordlist* opened = nullptr;
    if (!getWordlist(credentials, id, opened, error))
        return false;
    std::unique_ptr<WAbstractWordlist> owner(opened);
    // The cast is needed for filename(), from which the context is worked out below.
    auto* wordlist = dynamic_cast<WDiskBasedWordlist*>(opened);
    if (!wordlist) {
        error = tr("Unable to obtain a wordlist for that ID");
        return false;
    }
    // Stays Other when the file lies under none of the folders. The loop does not stop at a match,
    // so if several folders contain the file, the last one in this list decides.
    WWordlistInfo::Context context = WWordlistInfo::Other;
    for (WWordlistInfo::Context c : {WWordlistInfo::Lexical, WWordlistInfo::ThirdParty, WWordlistInfo::Topic,
                                     WWordlistInfo::User, WWordlistInfo::Temp, WWordlistInfo::Evanescent}) {
        const QString folder = directoryForContext(c);
        if (!folder.isEmpty() && wordlist->filename().startsWith(folder))
            context = c;
    }
    info = WWordlistInfo(context, wordlist->uuid(), wordlist->name(), wordlist->count(), wordlist->lastChangeTime());
    return true;
}

bool WDiskBasedWordlistStore::createWordlist(const WSymboliserCredentials&, const QString& name,
                                             WWordlistInfo::Context context, const QList<WWordlistEntry>& entries,
                                             QUuid& newWordlist, QString& error)
{
    const QUuid id = WUuidGenerator::generateUuid();
    const QString compiled = pathFor(context, name, QStringLiteral(".tykf"), error);
    if (compiled.isEmpty())
        return false;
    // The text list that would belong to this file: "birds.tykf" gives "birds.tyk".
    const QString text = compiled.left(compiled.size() - 1);
    QDir().mkpath(QFileInfo(compiled).absolutePath());
    WordlistWriteLock lock(compiled);
    // Tested under the lock, so of two callers creating the same name only one gets past this
    // point and the other is told that the file exists.
    if (QFileInfo::exists(compiled)) {
        error = tr("File already exists.");
        return false;
    }
    // With a text already beside it, storing that text's digest makes the enumeration see it as
    // unchanged and keep the entries given here. Without one the digest is empty and the
    // enumeration does not recompile the list.
    const QString digest = QFileInfo::exists(text) ? digestOf(text) : QString();
    if (!buildWordlistFile(compiled, name, id, digest, QDateTime::currentDateTime(), entries)) {
        error = tr("Failed to build wordlist file.");
        return false;
    }
    newWordlist = id;
    return true;
}

// The caller must hold the WordlistWriteLock for path. The old digest is carried over, so an
// edited list still matches its unchanged text and the next enumeration does not compile that text
// over the edit.
bool WDiskBasedWordlistStore::overwriteLocked(const QUuid& id, const QString& path,
                                              const QList<WWordlistEntry>& entries, QString& error)
{
    if (!QFileInfo::exists(path)) {
        error = tr("Wordlist file does not exist");
        return false;
    }
    WDiskBasedWordlist wordlist(path, this);
    // The registry only remembers what the last walk saw. If another wordlist has since taken this
    // path, the ids differ and it is not overwritten.
    if (wordlist.uuid() != id) {
        error = tr("Destination wordlist file is out of sync");
        return false;
    }
    // The new file replaces the old one only once it is complete.
    if (!buildWordlistFile(path, wordlist.name(), id, wordlist.srcHash(), QDateTime::currentDateTime(), entries)) {
        error = tr("Unable to compile new wordlist file.");
        return false;
    }
    return true;
}

// Replaces the entries without reading the old ones, so among concurrent calls the last one
// decides the whole content. Changes that build on the present entries belong in changeEntries.
bool WDiskBasedWordlistStore::overwriteWordlist(const WSymboliserCredentials&, const QUuid& id,
                                                const QList<WWordlistEntry>& entries, QString& error)
{
    QString path;
    if (!lookUp(id, path, error)) {
        error = tr("Can't find wordlist with the specified ID");
        return false;
    }
    WordlistWriteLock lock(path);
    return overwriteLocked(id, path, entries, error);
}

bool WDiskBasedWordlistStore::changeEntries(const QUuid& id,
                                            const std::function<bool(QList<WWordlistEntry>&, QString&)>& change,
                                            QString& error)
{
    QString path;
    if (!lookUp(id, path, error)) {
        error = tr("Cannot find a wordlist with the ID specified.");
        return false;
    }
    // Held from the read to the write. If two threads each add an entry to a list of three, the
    // second reads four and writes five; with the lock taken only for writing, both could read
    // three and one entry would be lost.
    WordlistWriteLock lock(path);
    WDiskBasedWordlist wordlist(path, this);
    QList<WWordlistEntry> entries;
    // Custom graphics are asked for because the list read here is written back whole, and whatever
    // was left out would be gone from the file.
    if (!wordlist.allEntries(WSymboliserCredentials(), true, entries, error))
        return false;
    // When the callback refuses, nothing has been written and the file keeps its old content.
    if (!change(entries, error))
        return false;
    return overwriteLocked(id, path, entries, error);
}

// The name is one record inside the compiled file, so changing it means reading all entries and
// building the file again. As the path stays the same, the registry needs no update.
bool WDiskBasedWordlistStore::renameWordlist(const WSymboliserCredentials&, const QUuid& id, const QString& newName,
                                             QString& error)
{
    QString path;
    if (!lookUp(id, path, error)) {
        error = tr("Cannot find a wordlist with the ID specified.");
        return false;
    }
    if (newName.isEmpty() || newName.size() > 255) {
        error = tr("The wordlist name \"%1\" is not allowed.").arg(newName);
        return false;
    }
    WordlistWriteLock lock(path);
    WDiskBasedWordlist wordlist(path, this);
    QList<WWordlistEntry> entries;
    if (!wordlist.allEntries(WSymboliserCredentials(), true, entries, error))
        return false;
    if (!QFileInfo::exists(path)) {
        error = tr("Wordlist file does not exist");
        return false;
    }
    if (wordlist.uuid() != id) {
        error = tr("Target wordlist file is out of sync");
        return false;
    }
    // Only the stored name changes; the file keeps its path and its time.
    if (!buildWordlistFile(path, newName, id, wordlist.srcHash(), wordlist.lastChangeTime(), entries)) {
        error = tr("Failed to write new wordlist file");
        return false;
    }
    return true;
}

bool WDiskBasedWordlistStore::destroyWordlist(const WSymboliserCredentials&, const QUuid& id, QString& error)
{
    QString path;
    if (!lookUp(id, path, error)) {
        error = tr("Can't find wordlist with the specified ID");
        return false;
    }
    WordlistWriteLock lock(path);
    if (!QFileInfo::exists(path)) {
        error = tr("Wordlist file does not exist");
        return false;
    }
    // Guards against a registered path that now holds a different wordlist, which must not be
    // deleted in place of the one asked for.
    if (WDiskBasedWordlist(path, this).uuid() != id) {
        error = tr("Target wordlist file is out of sync");
        return false;
    }
    {
        // The id is taken out before the file goes, so new lookups stop handing out a path that is
        // about to vanish. If the removal fails, the entry is put back and the wordlist stays
        // reachable.
        QWriteLocker registry(&m_lock);
        m_registry.remove(id);
    }
    if (!QFile::remove(path)) {
        QWriteLocker registry(&m_lock);
        m_registry.insert(id, path);
        error = tr("Unable to remove target file");
        return false;
    }
    return true;
}

// Like the methods after it, opens a wordlist object for this one call, passes the request on and
// lets the unique_ptr delete the object on return. An unknown id ends the call before anything is
// read.
bool WDiskBasedWordlistStore::getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& id,
                                                 const QString& word, bool includeCustomGraphics,
                                                 QList<WWordlistEntry>& entries, QString& error)
{
    WAbstractWordlist* wordlist = nullptr;
    if (!getWordlist(credentials, id, wordlist, error))
        return false;
    std::unique_ptr<WAbstractWordlist> owner(wordlist);
    return wordlist->entries(credentials, word, includeCustomGraphics, entries, error);
}

bool WDiskBasedWordlistStore::getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& id,
                                                    bool includeCustomGraphics, QList<WWordlistEntry>& entries,
                                                    QString& error)
{
    WAbstractWordlist* wordlist = nullptr;
    if (!getWordlist(credentials, id, wordlist, error))
        return false;
    std::unique_ptr<WAbstractWordlist> owner(wordlist);
    return wordlist->allEntries(credentials, includeCustomGraphics, entries, error);
}

bool WDiskBasedWordlistStore::getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& id,
                                               const QUuid& entryId, bool includeCustomGraphics,
                                               WWordlistEntry& entry, QString& error)
{
    WAbstractWordlist* wordlist = nullptr;
    if (!getWordlist(credentials, id, wordlist, error))
        return false;
    std::unique_ptr<WAbstractWordlist> owner(wordlist);
    return wordlist->entry(credentials, entryId, includeCustomGraphics, entry, error);
}

// The wordlist object created by getWordlist carries a pointer back to this store, through which
// it hands over the change.
bool WDiskBasedWordlistStore::insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& id,
                                                  const WWordlistEntry& entry, QString& error)
{
    WAbstractWordlist* wordlist = nullptr;
    if (!getWordlist(credentials, id, wordlist, error))
        return false;
    std::unique_ptr<WAbstractWordlist> owner(wordlist);
    return wordlist->insert(credentials, entry, error);
}

bool WDiskBasedWordlistStore::updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& id,
                                                  const WWordlistEntry& entry, QString& error)
{
    WAbstractWordlist* wordlist = nullptr;
    if (!getWordlist(credentials, id, wordlist, error))
        return false;
    std::unique_ptr<WAbstractWordlist> owner(wordlist);
    return wordlist->update(credentials, entry, error);
}

bool WDiskBasedWordlistStore::removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& id,
                                                  const QUuid& entryId, QString& error)
{
    WAbstractWordlist* wordlist = nullptr;
    if (!getWordlist(credentials, id, wordlist, error))
        return false;
    std::unique_ptr<WAbstractWordlist> owner(wordlist);
    return wordlist->remove(credentials, entryId, error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WDiskBasedWordlistStore.cpp"
