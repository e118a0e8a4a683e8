#include "WDocumentXmlSerializer.h"

#include "WDrawable.h"
#include "WDrawableFactory.h"
#include "WAbstractWordlistStore.h"
#include "WCmlSymbol.h"
#include "WDiskBasedWordlist.h"
#include "WDiskBasedWordlistStore.h"
#include "WGenericDiskBasedHash.h"
#include "WLocalWordlistStore.h"
#include "WSymboliserCredentials.h"
#include "WWordlistGraphicAttachment.h"
#include "WLogger.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WTopicMergeQuestion.h"
#include "WTracer.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"
#include "WZipper.h"
#include "WXmlDepthGuard.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QUuid>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString& temporaryBaseFolder()
{
    static QString folder;
    return folder;
}

// A name that can only mean a file directly in the extraction folder.
bool isBareName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

// Makes the file's bytes durable before it takes another file's place.
bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
// Every file a save of the target makes starts with this, followed by the
// six characters that name that one save.
QString savingPrefix(const QFileInfo& target)
{
    return QLatin1Char('.') + target.fileName() + QStringLiteral(".saving-");
}

// True when the open file descriptor is still the file at the path (a
// cleaner may have taken the name away between its creation and its lock).
bool sameFile(int fd, const QString& path)
{
    struct stat byFd;
    struct stat byPath;
    return ::fstat(fd, &byFd) == 0 && ::stat(QFile::encodeName(path).constData(), &byPath) == 0
           && byFd.st_dev == byPath.st_dev && byFd.st_ino == byPath.st_ino;
}

// The written XML with each section's placeholder replaced by its
// children, in one pass (a document with many text regions has as many
// sections), as the pieces to write one after the other: the sections are
// most of a long document's bytes and are written where they are rather
// than copied into one whole.
QList<QByteArrayView> withSections(const QByteArray& xml, const QList<QByteArray>& sections)
{
    static const QByteArray opening = QByteArrayLiteral("<?parlance-section ");
    QList<QByteArrayView> out;
    qsizetype from = 0;
    qsizetype at = 0;
    while ((at = xml.indexOf(opening, from)) >= 0) {
        const qsizetype end = xml.indexOf("?>", at);
        if (end < 0)
            break;
        bool number = false;
        const qsizetype n =
            QByteArrayView(xml).sliced(at + opening.size(), end - at - opening.size()).trimmed().toLongLong(&number);
        out.append(QByteArrayView(xml).sliced(from, at - from));
        if (number && n >= 0 && n < sections.size())
            out.append(QByteArrayView(sections.at(n)));
        else
            out.append(QByteArrayView(xml).sliced(at, end + 2 - at));
        from = end + 2;
    }
    out.append(QByteArrayView(xml).sliced(from));
    return out;
}

inline bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Calls `map` with the wordlist source and entry of every "cc" element in
// XML text (as written, where a "<" only ever starts markup); a result
// other than empty replaces the source. The number replaced.
int mapConceptSources(QByteArray& xml, const std::function<QString(const QString&, const QString&)>& map)
{
    // Most texts have no word from a wordlist: nothing to look at.
    if (!xml.contains("wordlistsource"))
        return 0;
    int changed = 0;
    const auto skipSpace = [&xml](qsizetype& p) {
        while (p < xml.size() && isXmlSpace(xml.at(p)))
            ++p;
    };
    qsizetype at = 0;
    while ((at = xml.indexOf("<cc", at)) >= 0) {
        qsizetype p = at + 3;
        at = p;
        if (p >= xml.size() || !(isXmlSpace(xml.at(p)) || xml.at(p) == '/' || xml.at(p) == '>'))
            continue;
        qsizetype sourceStart = -1;
        qsizetype sourceEnd = -1;
        QString source;
        QString entry;
        for (;;) {
            skipSpace(p);
            if (p >= xml.size() || xml.at(p) == '>' || xml.at(p) == '/')
                break;
            const qsizetype nameStart = p;
            while (p < xml.size() && !isXmlSpace(xml.at(p)) && xml.at(p) != '=' && xml.at(p) != '>')
                ++p;
            const QByteArrayView name = QByteArrayView(xml).sliced(nameStart, p - nameStart);
            skipSpace(p);
            if (p >= xml.size() || xml.at(p) != '=')
                break;
            ++p;
            skipSpace(p);
            if (p >= xml.size() || (xml.at(p) != '"' && xml.at(p) != '\''))
                break;
            const qsizetype valueStart = p + 1;
            const qsizetype valueEnd = xml.indexOf(xml.at(p), valueStart);
            if (valueEnd < 0)
                break;
            // Only the two values looked at are decoded (a long text has a
            // hundred thousand concepts, each with several attributes).
            const auto value = [&] {
                return QString::fromUtf8(QByteArrayView(xml).sliced(valueStart, valueEnd - valueStart));
            };
            if (name == "wordlistsource") {
                sourceStart = valueStart;
                sourceEnd = valueEnd;
                source = value();
            } else if (name == "wordlistentry") {
                entry = value();
            }
            p = valueEnd + 1;
        }
        if (sourceStart < 0)
            continue;
        const QString to = map(source, entry);
        if (to.isEmpty() || to == source)
            continue;
        const QByteArray bytes = to.toUtf8();
        xml.replace(sourceStart, sourceEnd - sourceStart, bytes);
        at = sourceStart + bytes.size();
        ++changed;
    }
    return changed;
}

// The same over the sections a save writes and a load keeps apart.
int mapSections(QList<QByteArray>& saved, QHash<QString, QByteArray>& kept,
                const std::function<QString(const QString&, const QString&)>& map)
{
    int changed = 0;
    for (QByteArray& section : saved)
        changed += mapConceptSources(section, map);
    for (QByteArray& section : kept)
        changed += mapConceptSources(section, map);
    return changed;
}

// Where a comment, character data, processing instruction or declaration
// starting at p ends (just after it); 0 when p starts a tag; -1 when it
// does not end or is a declaration with an internal subset (whose
// entities a cut-out section could not see).
qsizetype skipMarkup(const QByteArray& xml, qsizetype p)
{
    // Most of a document is tags: told apart by their second character.
    if (p + 1 < xml.size() && xml.at(p + 1) != '!' && xml.at(p + 1) != '?')
        return 0;
    const QByteArrayView rest = QByteArrayView(xml).sliced(p);
    auto after = [&](const char* close) {
        const qsizetype e = xml.indexOf(close, p);
        return e < 0 ? qsizetype(-1) : e + qsizetype(qstrlen(close));
    };
    if (rest.startsWith("<!--"))
        return after("-->");
    if (rest.startsWith("<![CDATA["))
        return after("]]>");
    if (rest.startsWith("<?"))
        return after("?>");
    if (rest.startsWith("<!")) {
        const qsizetype e = after(">");
        const qsizetype subset = xml.indexOf('[', p);
        return e < 0 || (subset >= 0 && subset < e) ? -1 : e;
    }
    return 0;
}

// The tag starting at p: its end (just after '>'), its name, and whether it
// closes an element or is empty. False when it does not read as a tag.
bool readTag(const QByteArray& xml, qsizetype p, qsizetype& end, QByteArrayView& name, bool& closing, bool& empty)
{
    const qsizetype n = xml.size();
    qsizetype i = p + 1;
    closing = i < n && xml.at(i) == '/';
    if (closing)
        ++i;
    const qsizetype nameStart = i;
    while (i < n && !isXmlSpace(xml.at(i)) && xml.at(i) != '>' && xml.at(i) != '/')
        ++i;
    name = QByteArrayView(xml).sliced(nameStart, i - nameStart);
    char quote = 0;
    for (; i < n; ++i) {
        const char c = xml.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            empty = !closing && xml.at(i - 1) == '/';
            end = i + 1;
            return !name.isEmpty();
        }
    }
    return false;
}

// The byte ranges of the first child element of the root with each of
// `names`, and of every element, at any depth, named in `anywhere` (in
// document order; an empty one is left alone). False, with nothing found,
// for text this does not cut safely: not UTF-8, with an internal subset, or
// not complete.
bool findSections(const QByteArray& xml, const QStringList& names, const QStringList& anywhere,
                  QHash<QString, QPair<qsizetype, qsizetype>>& out, QList<QPair<qsizetype, qsizetype>>& elements)
{
    out.clear();
    elements.clear();
    if (xml.size() < 2 || xml.at(0) == 0 || xml.at(1) == 0 || xml.startsWith("\xfe\xff") || xml.startsWith("\xff\xfe"))
        return false;
    if (xml.startsWith("<?xml")) {
        const QByteArray declaration = xml.left(xml.indexOf("?>")).toLower();
        const qsizetype encoding = declaration.indexOf("encoding");
        if (encoding >= 0) {
            const QByteArray value = declaration.mid(encoding + 8).replace('\'', '"').split('"').value(1);
            if (value != "utf-8" && value != "utf8")
                return false;
        }
    }
    QList<QByteArray> wanted;
    for (const QString& name : anywhere)
        wanted.append(name.toUtf8());
    int depth = 0;
    QString open;
    qsizetype openStart = -1;
    // The element at any depth being cut, and the depth inside it.
    qsizetype elementStart = -1;
    int elementDepth = 0;
    qsizetype p = 0;
    while ((p = xml.indexOf('<', p)) >= 0) {
        const qsizetype skipped = skipMarkup(xml, p);
        if (skipped < 0)
            break;
        if (skipped > 0) {
            p = skipped;
            continue;
        }
        qsizetype end = 0;
        QByteArrayView name;
        bool closing = false;
        bool empty = false;
        if (!readTag(xml, p, end, name, closing, empty))
            break;
        if (closing) {
            if (--depth < 0)
                break;
            if (elementStart >= 0 && depth == elementDepth) {
                elements.append(qMakePair(elementStart, end));
                elementStart = -1;
            }
            if (depth == 1 && openStart >= 0) {
                out.insert(open, qMakePair(openStart, end));
                openStart = -1;
            }
            if (depth == 0)
                return true;
        } else {
            if (depth == 1) {
                const QString tag = QString::fromUtf8(name);
                if (names.contains(tag) && !out.contains(tag)) {
                    if (empty) {
                        out.insert(tag, qMakePair(p, end));
                    } else {
                        open = tag;
                        openStart = p;
                    }
                }
            }
            // Inside a section kept whole nothing more is cut.
            if (!empty && elementStart < 0 && openStart < 0 && depth >= 1
                && std::any_of(wanted.cbegin(), wanted.cend(), [&name](const QByteArray& w) { return name == w; })) {
                elementStart = p;
                elementDepth = depth;
            }
            if (!empty)
                ++depth;
        }
        p = end;
    }
    out.clear();
    elements.clear();
    return false;
}

// Why an XML text was not read, with where the parser stopped; a text
// refused before parsing (one nested too deep) has no place to name.
QString parseFailure(const QString& message, int line, int column)
{
    if (line <= 0)
        return message;
    return QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
}
} // namespace

WDocumentXmlSerializer::WDocumentXmlSerializer() = default;

WDocumentXmlSerializer::~WDocumentXmlSerializer()
{
    endLoad();
}

const QString& WDocumentXmlSerializer::documentXmlFilename()
{
    static const QString name = QStringLiteral("doc.xml");
    return name;
}

void WDocumentXmlSerializer::setTemporaryBase(const QString& folder)
{
    temporaryBaseFolder() = folder;
}

QString WDocumentXmlSerializer::temporaryBase()
{
    return temporaryBaseFolder().isEmpty() ? QDir::tempPath() : temporaryBaseFolder();
}

QString WDocumentXmlSerializer::documentDescriptor() const
{
    return QStringLiteral("Document");
}

bool WDocumentXmlSerializer::fail(const QString& error)
{
    m_error = error;
    W_TRACER(WLogger::GUI)(WLogger::Warning, "%s", qPrintable(error));
    return false;
}

QDomElement WDocumentXmlSerializer::rootNode() const
{
    return const_cast<WDocumentXmlSerializer*>(this)->document().documentElement();
}

// ----------------------------------------------------------------- saving

void WDocumentXmlSerializer::beginSave(const QString& appTitle, const QString& appVersion)
{
    const QString rootName = QStringLiteral("Pellix") + documentDescriptor();
    QDomImplementation implementation;
    QDomDocument fresh(implementation.createDocumentType(appTitle + appVersion + QLatin1Char('_') + rootName,
                                                         QString(), QString()));
    QDomElement root = fresh.createElement(rootName);
    root.setAttribute(QStringLiteral("AppTitle"), appTitle);
    root.setAttribute(QStringLiteral("AppVersion"), appVersion);
    fresh.appendChild(root);
    document() = fresh;
    setCurrentNode(root);
    m_savedSections.clear();
}

QDomElement WDocumentXmlSerializer::createTopLevelNode(const QString& name)
{
    QDomElement root = rootNode();
    setCurrentNode(root);
    QDomElement node = document().createElement(name);
    root.appendChild(node);
    return node;
}

void WDocumentXmlSerializer::addTopLevelSection(const QString& name, const QByteArray& children)
{
    QDomElement section = createTopLevelNode(name);
    addXmlChildren(section, children);
}

bool WDocumentXmlSerializer::addXmlChildren(QDomElement& element, const QByteArray& children)
{
    element.appendChild(document().createProcessingInstruction(
        QStringLiteral("parlance-section"), QString::number(m_savedSections.size())));
    m_savedSections.append(children);
    return true;
}

void WDocumentXmlSerializer::addDocument(const WDrawable& drawable, const QString& title, const QString& author)
{
    QDomElement data = createTopLevelNode(QStringLiteral("DocData"));
    data.setAttribute(QStringLiteral("Title"), title);
    data.setAttribute(QStringLiteral("Author"), author);
    setCurrentNode(data);
    drawable.serialize(*this);
    setCurrentNode(data);
}

int WDocumentXmlSerializer::addBinary(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const int at = int(m_binaryFiles.indexOf(absolute));
    if (at >= 0)
        return at;
    if (!QFileInfo(absolute).isFile())
        return -1;
    // A picture that came out of an archive is held as a cache copy under
    // a made-up name: it goes back under the name it had. Two different
    // files of one name (pictures dropped from two folders) are both kept:
    // the later one takes a free variant of the name.
    QString name = QFileInfo(absolute).fileName();
    if (const WResourceCache* cache = WServiceRegistry::get<WResourceCache>()) {
        const QString source = cache->sourceFileName(absolute);
        if (isBareName(source))
            name = source;
    }
    m_binaryFiles.append(absolute);
    m_binaryNames.append(freeEntryName(name));
    return int(m_binaryFiles.size()) - 1;
}

bool WDocumentXmlSerializer::entryNameTaken(const QString& name) const
{
    // Compared without case: an archive unpacked where names ignore case
    // must not have one file overwrite another.
    if (name.compare(documentXmlFilename(), Qt::CaseInsensitive) == 0
        || m_binaryNames.contains(name, Qt::CaseInsensitive))
        return true;
    for (const auto& extra : m_extraFiles)
        if (extra.second.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString WDocumentXmlSerializer::freeEntryName(const QString& wanted) const
{
    if (!entryNameTaken(wanted))
        return wanted;
    // "image.png" becomes "image (2).png", then "image (3).png"...
    const qsizetype dot = wanted.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? wanted.left(dot) : wanted;
    const QString suffix = dot > 0 ? wanted.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString name = stem + QStringLiteral(" (%1)").arg(n) + suffix;
        if (!entryNameTaken(name))
            return name;
    }
}

bool WDocumentXmlSerializer::addBinary(const QString& key, const QString& filePath)
{
    if (!QFileInfo(filePath).isFile())
        return false;
    QDomElement item = addDataItem(key, QString());
    return setBinaryItem(item, filePath);
}

bool WDocumentXmlSerializer::setBinaryItem(QDomElement& item, const QString& filePath)
{
    const int number = addBinary(filePath);
    if (number < 0)
        return false;
    while (item.hasChildNodes())
        item.removeChild(item.firstChild());
    item.appendChild(item.ownerDocument().createTextNode(m_binaryNames.at(number)));
    item.setAttribute(QStringLiteral("objectId"), QStringLiteral("BIN%1").arg(number, 5, 10, QLatin1Char('0')));
    return true;
}

bool WDocumentXmlSerializer::loadBinary(const QString& key, QString& fileName, QString& objectId)
{
    const QDomElement item = currentNode().firstChildElement(key);
    if (item.isNull())
        return false;
    const QString unpacked = extractedFile(item.text().trimmed());
    if (unpacked.isEmpty())
        return false;
    QString kept = unpacked;
    if (WResourceCache* cache = WServiceRegistry::get<WResourceCache>()) {
        cache->allowLocalPath(unpacked);
        const QString copy = cache->synchroniseResource(unpacked);
        if (!copy.isEmpty())
            kept = copy;
    }
    fileName = kept;
    if (!item.hasAttribute(QStringLiteral("objectId")))
        return false;
    objectId = item.attribute(QStringLiteral("objectId"));
    return true;
}

bool WDocumentXmlSerializer::addExtraFile(const QString& path, const QString& entryName)
{
    if (!isBareName(entryName))
        return false;
    m_extraFiles.append(qMakePair(path, entryName));
    return true;
}

bool WDocumentXmlSerializer::addExtraFiles(WZipper& zipper)
{
    // Two entries of one name would overwrite each other on load. Binary
    // files never share a name (addBinary gives each a free one), but an
    // extra file may have been given one a picture took.
    QStringList names{documentXmlFilename()};
    const auto claim = [&names](const QString& name) {
        if (names.contains(name, Qt::CaseInsensitive))
            return false;
        names.append(name);
        return true;
    };
    for (qsizetype i = 0; i < m_binaryFiles.size(); ++i) {
        const QString& file = m_binaryFiles.at(i);
        const QString name = m_binaryNames.at(i);
        if (!claim(name))
            return fail(QStringLiteral("Two files named \"%1\" cannot both be saved").arg(name));
        if (!zipper.addFile(file, name))
            return fail(QStringLiteral("The file \"%1\" could not be saved: %2").arg(file, zipper.lastError()));
    }
    for (const auto& extra : std::as_const(m_extraFiles)) {
        if (!claim(extra.second))
            return fail(QStringLiteral("Two files named \"%1\" cannot both be saved").arg(extra.second));
        if (!zipper.addFile(extra.first, extra.second))
            return fail(
                QStringLiteral("The file \"%1\" could not be saved: %2").arg(extra.first, zipper.lastError()));
    }
    return true;
}

bool WDocumentXmlSerializer::saveFile(const QString& path)
{
    m_error.clear();
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("The folder \"%1\" does not exist").arg(folder));

    // "doc.xml" is written in a private folder of its own.
    QTemporaryDir work(temporaryBase() + QStringLiteral("/parlance-save-XXXXXX"));
    if (!work.isValid())
        return fail(QStringLiteral("No temporary folder for saving: %1").arg(work.errorString()));
    // Locked while this save runs; the folders of killed saves have it
    // unlocked and go.
    QFile workLock(work.filePath(QStringLiteral(".lock")));
    if (workLock.open(QIODevice::WriteOnly))
        ::flock(workLock.handle(), LOCK_EX);
    removeStaleWorkFolders(work.path());
    const QString xmlPath = work.filePath(documentXmlFilename());
    {
        // A scratch file in the save's own folder: the archive made from it
        // is what is made durable, so it needs no sync of its own.
        QFile xml(xmlPath);
        if (!xml.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QStringLiteral("\"doc.xml\" could not be written: %1").arg(xml.errorString()));
        const QByteArray bytes = document().toByteArray(1);
        for (const QByteArrayView piece : withSections(bytes, m_savedSections))
            if (xml.write(piece.data(), piece.size()) != piece.size())
                return fail(QStringLiteral("\"doc.xml\" could not be written: %1").arg(xml.errorString()));
        if (!xml.flush())
            return fail(QStringLiteral("\"doc.xml\" could not be written: %1").arg(xml.errorString()));
    }

    // The archive is made beside the target (same file system, so that the
    // rename below replaces the target in one step). The reservation stays
    // open and locked for the whole save: it tells a later save or load
    // that the files of this save are in use, and once the lock is gone
    // (a killed program) that they are left-overs.
    removeStaleSaves(path);
    std::unique_ptr<QTemporaryFile> reserve;
    for (int attempt = 0;; ++attempt) {
        reserve = std::make_unique<QTemporaryFile>(folder + QLatin1Char('/') + savingPrefix(target)
                                                   + QStringLiteral("XXXXXX"));
        if (!reserve->open())
            return fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path, reserve->errorString()));
        if (::flock(reserve->handle(), LOCK_EX) == 0 && sameFile(reserve->handle(), reserve->fileName()))
            break;
        if (attempt == 3)
            return fail(QStringLiteral("\"%1\" cannot be written: no reservation beside it").arg(path));
    }
    const QString partial = reserve->fileName() + QStringLiteral(".zip");
    QFile::remove(partial);
    bool ok = true;
    {
        WZipper zipper(partial);
        // Read as the archive is written: "doc.xml" stays in its folder
        // until then, and a long document's is not held a second time
        // beside the text section's bytes.
        ok = zipper.addFileReadAtCommit(xmlPath, documentXmlFilename());
        if (!ok)
            fail(QStringLiteral("\"doc.xml\" could not be archived: %1").arg(zipper.lastError()));
        ok = ok && addExtraFiles(zipper);
        if (ok && !zipper.commit()) {
            ok = false;
            fail(QStringLiteral("\"%1\" could not be written: %2").arg(path, zipper.lastError()));
        }
        if (!ok) {
            // The zipper would write what it has when destroyed.
            zipper.commit();
        }
    }
    if (ok && !syncFile(partial))
        ok = fail(QStringLiteral("\"%1\" could not be written to disk").arg(path));
    if (ok && std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0)
        ok = fail(QStringLiteral("\"%1\" could not be replaced").arg(path));
    if (!ok)
        QFile::remove(partial);
    // The reservation goes last, with the lock.
    reserve->remove();
    return ok;
}

int WDocumentXmlSerializer::removeStaleWorkFolders(const QString& own)
{
    QDir base(temporaryBase());
    const QStringList names =
        base.entryList({QStringLiteral("parlance-save-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    int removed = 0;
    for (const QString& name : names) {
        const QString folder = base.filePath(name);
        if (QDir::cleanPath(folder) == QDir::cleanPath(own))
            continue;
        const QString lock = folder + QStringLiteral("/.lock");
        const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // A save that is just making its folder, unless it is old.
            const QFileInfo info(folder);
            if (info.lastModified().secsTo(QDateTime::currentDateTime()) < 600)
                continue;
        } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        removed += QDir(folder).removeRecursively() ? 1 : 0;
        if (fd >= 0)
            ::close(fd);
    }
    return removed;
}

int WDocumentXmlSerializer::removeStaleSaves(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder(target.absolutePath());
    const QString prefix = savingPrefix(target);
    const int keyLength = int(prefix.size()) + 6;
    QHash<QString, QStringList> bySave;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (name.startsWith(prefix) && name.size() >= keyLength)
            bySave[name.left(keyLength)] << name;
    int removed = 0;
    for (auto it = bySave.cbegin(); it != bySave.cend(); ++it) {
        const QString reservation = folder.filePath(it.key());
        int fd = ::open(QFile::encodeName(reservation).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A save that is still running.
            ::close(fd);
            continue;
        }
        // Either the lock is ours now or the reservation is gone (its save
        // ended or was killed before it made one): nobody writes these.
        QStringList files = it.value();
        // The reservation last, so that no other cleaner takes its name for
        // a free one while the rest are still there.
        files.removeAll(it.key());
        for (const QString& name : std::as_const(files))
            removed += QFile::remove(folder.filePath(name)) ? 1 : 0;
        if (fd >= 0) {
            removed += QFile::remove(reservation) ? 1 : 0;
            ::close(fd);
        }
    }
    return removed;
}

// ---------------------------------------------------------------- loading

bool WDocumentXmlSerializer::beginLoad(const QString& path, QString& appTitle, QString& appVersion)
{
    m_error.clear();
    endLoad();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("\"%1\" does not exist").arg(path));
    // What killed saves of this file left beside it goes now; failing that
    // (a read-only folder) does not stop the load.
    removeStaleSaves(path);
    m_extraction = std::make_unique<QTemporaryDir>(temporaryBase() + QStringLiteral("/parlance-load-XXXXXX"));
    if (!m_extraction->isValid())
        return fail(QStringLiteral("No temporary folder for loading: %1").arg(m_extraction->errorString()));

    QStringList files;
    QString error;
    // The document's XML (tens of megabytes for a long text) is read from
    // the archive into memory, not written out and read back.
    QByteArray xml;
    if (!WZipper::unzip(path, m_extraction->path(), files, &error, documentXmlFilename(), xml)) {
        endLoad();
        return fail(QStringLiteral("\"%1\" is not a document that can be opened: %2").arg(path, error));
    }
    m_extractedFiles = files;
    if (xml.isNull()) {
        endLoad();
        return fail(QStringLiteral("\"%1\" holds no \"doc.xml\"").arg(path));
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!parseDocument(std::move(xml), message, line, column)) {
        endLoad();
        return fail(QStringLiteral("The \"doc.xml\" of \"%1\" is damaged: %2")
                        .arg(path, parseFailure(message, line, column)));
    }
    appTitle = rootNode().attribute(QStringLiteral("AppTitle"));
    appVersion = rootNode().attribute(QStringLiteral("AppVersion"));
    return true;
}

bool WDocumentXmlSerializer::parseDocument(QByteArray bytes, QString& message, int& line, int& column)
{
    m_keptSections.clear();
    QHash<QString, QPair<qsizetype, qsizetype>> ranges;
    QList<QPair<qsizetype, qsizetype>> elements;
    if ((!m_keptNames.isEmpty() || !m_keptElementNames.isEmpty())
        && findSections(bytes, m_keptNames, m_keptElementNames, ranges, elements)) {
        // Cut from the back so that the earlier ranges stay right: a kept
        // section goes, a kept element leaves itself holding a marker of
        // where its XML went.
        struct Cut {
            qsizetype start;
            qsizetype end;
            QByteArray stand;
        };
        QList<Cut> cuts;
        // The largest piece kept (a long text's words, most of the file)
        // takes the file's own buffer rather than a copy of it.
        QString largest;
        qsizetype largestSize = -1;
        const auto keep = [&](const QString& key, qsizetype start, qsizetype end) {
            cuts.append({start, end, QByteArray()});
            if (end - start > largestSize) {
                largest = key;
                largestSize = end - start;
            }
            m_keptSections.insert(key, QByteArray());
        };
        for (auto it = ranges.constBegin(); it != ranges.constEnd(); ++it)
            keep(it.key(), it->first, it->second);
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const auto& range = elements.at(i);
            const QByteArrayView element = QByteArrayView(bytes).sliced(range.first, range.second - range.first);
            qsizetype nameEnd = 1;
            while (nameEnd < element.size() && !isXmlSpace(element.at(nameEnd)) && element.at(nameEnd) != '>'
                   && element.at(nameEnd) != '/')
                ++nameEnd;
            const QByteArrayView name = element.sliced(1, nameEnd - 1);
            keep(keptElementKey(i), range.first, range.second);
            cuts.last().stand = '<' + name.toByteArray() + "><?" + keptElementMarker().toUtf8() + ' '
                                + QByteArray::number(i) + "?></" + name.toByteArray() + '>';
        }
        std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.start < b.start; });
        QByteArray cut;
        qsizetype rest = bytes.size();
        for (const Cut& c : std::as_const(cuts))
            rest -= c.end - c.start - c.stand.size();
        cut.reserve(rest);
        qsizetype from = 0;
        qsizetype largestStart = 0;
        for (const Cut& c : std::as_const(cuts)) {
            cut.append(QByteArrayView(bytes).sliced(from, c.start - from));
            cut.append(c.stand);
            from = c.end;
        }
        cut.append(QByteArrayView(bytes).sliced(from));
        for (auto it = ranges.constBegin(); it != ranges.constEnd(); ++it)
            if (it.key() != largest)
                m_keptSections[it.key()] = bytes.mid(it->first, it->second - it->first);
            else
                largestStart = it->first;
        for (qsizetype i = 0; i < elements.size(); ++i)
            if (keptElementKey(i) != largest)
                m_keptSections[keptElementKey(i)] = bytes.mid(elements.at(i).first, elements.at(i).second - elements.at(i).first);
            else
                largestStart = elements.at(i).first;
        if (largestSize >= 0) {
            QByteArray own = std::move(bytes);
            own.truncate(largestStart + largestSize);
            own.remove(0, largestStart);
            m_keptSections[largest] = std::move(own);
        }
        bytes = std::move(cut);
    }
    QDomDocument parsed;
    if (!WXmlDepthGuard::setContent(parsed, bytes, &message, &line, &column)) {
        m_keptSections.clear();
        return false;
    }
    document() = parsed;
    setCurrentNode(parsed.documentElement());
    return true;
}

QByteArray WDocumentXmlSerializer::sectionXml(const QString& name) const
{
    return m_keptSections.value(name);
}

QString WDocumentXmlSerializer::keptElementMarker()
{
    return QStringLiteral("parlance-kept");
}

QString WDocumentXmlSerializer::keptElementKey(qsizetype n)
{
    // No element name holds a space.
    return QStringLiteral("kept %1").arg(n);
}

QByteArray WDocumentXmlSerializer::keptXml(const QDomElement& element) const
{
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isProcessingInstruction()) {
            const QDomProcessingInstruction marker = child.toProcessingInstruction();
            if (marker.target() != keptElementMarker())
                return QByteArray();
            bool number = false;
            const qsizetype n = marker.data().trimmed().toLongLong(&number);
            return number ? m_keptSections.value(keptElementKey(n)) : QByteArray();
        }
        if (!child.isText() || !child.nodeValue().trimmed().isEmpty())
            return QByteArray();
    }
    return QByteArray();
}

int WDocumentXmlSerializer::mapSectionSources(const QString& from, const QString& to)
{
    return mapSections(m_savedSections, m_keptSections, [&from, &to](const QString& source, const QString&) {
        return source.compare(from, Qt::CaseInsensitive) == 0 ? to : QString();
    });
}

bool WDocumentXmlSerializer::loadXML(const QString& xmlPath)
{
    m_error.clear();
    endLoad();
    // Far beyond any document a person writes; a larger claim is refused
    // before it is read into memory.
    constexpr qint64 largestXml = qint64(256) * 1024 * 1024;
    const QFileInfo info(xmlPath);
    if (!info.isFile())
        return fail(QStringLiteral("\"%1\" does not exist").arg(xmlPath));
    if (info.size() > largestXml)
        return fail(QStringLiteral("\"%1\" is too large to be a document (%2 bytes)").arg(xmlPath).arg(info.size()));
    QFile xml(xmlPath);
    if (!xml.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("\"%1\" cannot be read: %2").arg(xmlPath, xml.errorString()));
    QString message;
    int line = 0;
    int column = 0;
    if (!parseDocument(xml.readAll(), message, line, column))
        return fail(QStringLiteral("\"%1\" is damaged: %2").arg(xmlPath, parseFailure(message, line, column)));
    if (rootNode().isNull())
        return fail(QStringLiteral("\"%1\" holds no document").arg(xmlPath));
    return true;
}

QString WDocumentXmlSerializer::documentTypeName() const
{
    return const_cast<WDocumentXmlSerializer*>(this)->document().doctype().name();
}

QDomElement WDocumentXmlSerializer::findDocumentElement(const QString& name) const
{
    return rootNode().firstChildElement(name);
}

WDrawable* WDocumentXmlSerializer::loadDocument(QString& title, QString& author, QObject* parent)
{
    const QDomElement data = findDocumentElement(QStringLiteral("DocData"));
    if (data.isNull())
        return nullptr;
    setCurrentNode(data);
    title = data.attribute(QStringLiteral("Title"));
    author = data.attribute(QStringLiteral("Author"));
    const QDomElement first = data.firstChildElement(drawableNodeName());
    if (first.isNull())
        return nullptr;
    setCurrentNode(first);
    WDrawable* drawable = WDrawableFactory::instance().constructDrawable(loadDrawableType(), parent);
    if (!drawable)
        return nullptr;
    drawable->deserialize(*this);
    return drawable;
}

QString WDocumentXmlSerializer::extractedFile(const QString& name) const
{
    if (!m_extraction || !isBareName(name))
        return QString();
    const QString path = QDir::cleanPath(m_extraction->filePath(name));
    for (const QString& f : m_extractedFiles)
        if (QDir::cleanPath(f) == path)
            return QFileInfo(path).isFile() ? path : QString();
    return QString();
}

void WDocumentXmlSerializer::endLoad()
{
    m_extractedFiles.clear();
    m_extraction.reset();
}

// ------------------------------------------------------ document sections

QUuid WDocumentXmlSerializer::customWordlistId()
{
    static const QUuid id(QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}"));
    return id;
}

namespace {
int replaceWordlistSource(QDomElement element, const QString& from, const QString& to)
{
    int changed = 0;
    if (element.tagName() == QLatin1String("cc")
        && element.attribute(QStringLiteral("wordlistsource")).compare(from, Qt::CaseInsensitive) == 0) {
        element.setAttribute(QStringLiteral("wordlistsource"), to);
        ++changed;
    }
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        changed += replaceWordlistSource(c, from, to);
    return changed;
}
} // namespace

int WDocumentXmlSerializer::restoreCustomWordlistUuids(const QUuid& evanescent, QDomElement start)
{
    int changed = 0;
    if (start.isNull()) {
        start = rootNode();
        changed = mapSectionSources(evanescent.toString(), customWordlistId().toString());
    }
    return changed + replaceWordlistSource(start, evanescent.toString(), customWordlistId().toString());
}

int WDocumentXmlSerializer::updateDocumentEvanescentWordlistUuids(const QUuid& evanescent, QDomElement start)
{
    int changed = 0;
    if (start.isNull()) {
        start = rootNode();
        changed = mapSectionSources(customWordlistId().toString(), evanescent.toString());
    }
    return changed + replaceWordlistSource(start, customWordlistId().toString(), evanescent.toString());
}

bool WDocumentXmlSerializer::relativeBrowserPath(const QString& folder, const QString& base, QString& relative)
{
    QString f = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    QString b = QDir::cleanPath(QDir::fromNativeSeparators(base));
    if (f.isEmpty() || b.isEmpty())
        return false;
    if (f.compare(b, Qt::CaseInsensitive) == 0) {
        relative = QStringLiteral("./");
        return true;
    }
    const QString prefix = b.endsWith(QLatin1Char('/')) ? b : b + QLatin1Char('/');
    if (!f.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    relative = QStringLiteral("./") + f.mid(prefix.size());
    return true;
}

void WDocumentXmlSerializer::saveGraphicBrowserInfo(const QString& currentFolder, const QString& resourcesFolder,
                                                    const QString& picturesFolder)
{
    QDomElement e = createTopLevelNode(QStringLiteral("GraphicBrowser"));
    QString inResources;
    QString inPictures;
    const bool resources = relativeBrowserPath(currentFolder, resourcesFolder, inResources);
    const bool pictures = relativeBrowserPath(currentFolder, picturesFolder, inPictures);
    e.setAttribute(QStringLiteral("inPelResources"), resources ? QStringLiteral("y") : QStringLiteral("n"));
    e.setAttribute(QStringLiteral("inPellixPictures"), pictures ? QStringLiteral("y") : QStringLiteral("n"));
    if (resources)
        e.setAttribute(QStringLiteral("pelResourcesPath"), inResources);
    else if (pictures)
        e.setAttribute(QStringLiteral("pellixPicturesPath"), inPictures);
    setCurrentNode(rootNode());
}

bool WDocumentXmlSerializer::loadGraphicBrowserInfo(const QString& resourcesFolder, const QString& picturesFolder,
                                                    QString& startFolder) const
{
    startFolder = picturesFolder;
    const QDomElement e = findDocumentElement(QStringLiteral("GraphicBrowser"));
    if (e.isNull())
        return false;
    auto inside = [&startFolder](const QString& base, QString relative) {
        // Files written on other systems may use backslashes.
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (relative.startsWith(QLatin1String("./")))
            relative = relative.mid(2);
        const QString baseClean = QDir::cleanPath(QDir::fromNativeSeparators(base));
        const QString joined = QDir::cleanPath(baseClean + QLatin1Char('/') + relative);
        // A stored folder never leads out of its base.
        if (QDir::isAbsolutePath(relative) || relative.contains(QLatin1Char(':'))
            || (joined != baseClean && !joined.startsWith(baseClean + QLatin1Char('/'))))
            return false;
        startFolder = QDir::toNativeSeparators(joined);
        return true;
    };
    if (e.attribute(QStringLiteral("inPelResources")) == QLatin1String("y"))
        return inside(resourcesFolder, e.attribute(QStringLiteral("pelResourcesPath")));
    if (e.attribute(QStringLiteral("inPellixPictures")) == QLatin1String("y"))
        return inside(picturesFolder, e.attribute(QStringLiteral("pellixPicturesPath")));
    return false;
}

bool WDocumentXmlSerializer::loadRestrictedSymbols(bool userAllows) const
{
    const QDomElement restricted = findDocumentElement(QStringLiteral("Wordlists"))
                                       .firstChildElement(QStringLiteral("restrictedSymbols"));
    const bool asked = restricted.attribute(QStringLiteral("show"), QStringLiteral("n")) == QLatin1String("y");
    return asked && userAllows;
}

QString WDocumentXmlSerializer::topicWordlistFile(const QString& wordlistName) const
{
    if (!isBareName(wordlistName))
        return QString();
    return extractedFile(wordlistName + QStringLiteral(".tykf"));
}

namespace {
// The entries of a compiled wordlist in file order; false when the file
// does not open as one. The metadata records and the records kept under
// each entry's id are not entries of their own.
bool readWordlistEntries(const QString& path, QList<WWordlistEntry>& entries)
{
    WGenericDiskBasedHash hash(path);
    if (!hash.open())
        return false;
    for (auto it = hash.constBegin(); it != hash.constEnd(); ++it) {
        const QString key = it.key();
        if (key.startsWith(QLatin1String("wordlist::")) || key.startsWith(QLatin1Char('{')))
            continue;
        QDataStream in(it.data());
        WWordlistEntry entry;
        in >> entry;
        if (in.status() != QDataStream::Ok) {
            hash.close();
            return false;
        }
        entries.append(entry);
    }
    hash.close();
    return true;
}

// Writes a compiled wordlist in the wordlist store's form, keeping the
// identifier and name the file already has (a new file named after an
// identifier takes that one); the file takes its place only when complete.
bool writeWordlistEntries(const QString& path, const QList<WWordlistEntry>& entries, QUuid id = QUuid())
{
    QString name;
    QString source;
    if (QFileInfo::exists(path)) {
        WDiskBasedWordlist existing(path, nullptr);
        if (id.isNull())
            id = existing.uuid();
        name = existing.name();
        source = existing.srcHash();
    }
    const QString base = QFileInfo(path).completeBaseName();
    if (id.isNull())
        id = QUuid::fromString(QLatin1Char('{') + base + QLatin1Char('}'));
    if (id.isNull())
        id = QUuid::fromString(base);
    if (id.isNull())
        id = QUuid::createUuid();
    if (name.isEmpty())
        name = base;
    return WDiskBasedWordlistStore::buildWordlistFile(path, name, id, source, QDateTime::currentDateTime(), entries);
}
} // namespace

bool WDocumentXmlSerializer::readCompiledWordlist(const QString& path, QList<WWordlistEntry>& entries)
{
    return readWordlistEntries(path, entries);
}

bool WDocumentXmlSerializer::writeCompiledWordlist(const QString& path, const QList<WWordlistEntry>& entries)
{
    return writeWordlistEntries(path, entries);
}

void WDocumentXmlSerializer::mergeWordlistEntries(QList<WWordlistEntry>& installed,
                                                  const QList<WWordlistEntry>& carried)
{
    for (const WWordlistEntry& e : carried) {
        int at = -1;
        for (int i = 0; i < installed.size() && at < 0; ++i)
            if (installed.at(i).uuid() == e.uuid())
                at = i;
        if (at >= 0)
            installed[at] = e;
        else
            installed.append(e);
    }
}

WDocumentXmlSerializer::TopicRestore
WDocumentXmlSerializer::restoreTopicWordlist(const QString& name, const QUuid& id, const QDateTime& modified,
                                             const QString& targetFolder, int targetContext,
                                             const WWordlistInfoList& installed, QString* error) const
{
    auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return TopicFailed;
    };
    const QString source = topicWordlistFile(name);
    if (source.isEmpty() || id.isNull())
        return TopicMissing;
    // The carried list is read whole first: a damaged or unreadable one
    // must not cost the user anything installed.
    QList<WWordlistEntry> carried;
    if (!readWordlistEntries(source, carried))
        return failed(QStringLiteral("The wordlist \"%1\" in the document cannot be read").arg(name));

    const QString target = QDir(targetFolder).filePath(name + QStringLiteral(".tykf"));
    const WWordlistInfo* same = nullptr;
    const WWordlistInfo* other = nullptr;
    for (const WWordlistInfo& info : installed) {
        if (info.context() != WWordlistInfo::Context(targetContext))
            continue;
        if (info.uuid() == id)
            same = &info;
        else if (info.name().compare(name, Qt::CaseInsensitive) == 0)
            other = &info;
    }
    if (same && modified.isValid() && same->lastChange().isValid() && modified < same->lastChange())
        return TopicKeptNewer;
    // A file of that name that belongs to another wordlist, or to none the
    // store knows of, is not ours to replace.
    if (!same && (other || QFileInfo::exists(target)))
        return TopicNameTaken;

    if (!QDir().mkpath(targetFolder))
        return failed(QStringLiteral("The folder \"%1\" cannot be made").arg(targetFolder));
    if (same && QFileInfo::exists(target)) {
        // The topic folder is shared by every user of the computer: its
        // lists change only when the user says so. A user's own list is
        // theirs to change.
        if (WWordlistInfo::Context(targetContext) == WWordlistInfo::Topic && !WTopicMergeQuestion::ask(name)) {
            if (error)
                *error = QStringLiteral("The words of the topic wordlist \"%1\" in the document were not added to "
                                        "the installed wordlist \"%1\", which all users of this computer share: "
                                        "it is kept as it was")
                             .arg(name);
            return TopicKeptByUser;
        }
        QList<WWordlistEntry> merged;
        if (!readWordlistEntries(target, merged))
            return failed(QStringLiteral("The installed wordlist \"%1\" cannot be read").arg(name));
        mergeWordlistEntries(merged, carried);
        if (!writeWordlistEntries(target, merged))
            return failed(QStringLiteral("The wordlist \"%1\" cannot be written").arg(name));
        return TopicMerged;
    }
    if (!writeWordlistEntries(target, carried, id))
        return failed(QStringLiteral("The wordlist \"%1\" cannot be written").arg(name));
    return TopicCopied;
}

namespace {
// Every "cc" element below (and at) the element, depth first.
void conceptCodes(const QDomElement& element, QList<QDomElement>& out)
{
    if (element.tagName() == QLatin1String("cc"))
        out << element;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        conceptCodes(c, out);
}

QString idText(const QUuid& id) { return id.toString(QUuid::WithBraces).toLower(); }
} // namespace

void WDocumentXmlSerializer::addWordlistInfo(const QList<QPair<QUuid, QUuid>>& usedEntries,
                                             const WLocalWordlistStore& local, const QUuid& evanescent,
                                             WAbstractWordlistStore& wordlists, const QString& topicFolder)
{
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    QDomDocument& dom = document();
    QDomElement section = createTopLevelNode(QStringLiteral("Wordlists"));
    QDomElement files = dom.createElement(QStringLiteral("wordlistFiles"));
    QSet<QUuid> used;
    for (const auto& pair : usedEntries)
        used.insert(pair.first);

    auto describe = [&](const QUuid& id, const QString& context, bool withFile) {
        WWordlistInfo info;
        QString error;
        wordlists.getWordlistInfo(credentials, id, info, error);
        if (error.isEmpty() && withFile) {
            const QString name = info.name() + QStringLiteral(".tykf");
            addExtraFile(QDir(topicFolder).filePath(name), name);
        }
        QDomElement e = dom.createElement(QStringLiteral("wordlist"));
        e.setAttribute(QStringLiteral("uid"), idText(id));
        e.setAttribute(QStringLiteral("context"), context);
        e.setAttribute(QStringLiteral("name"), info.name());
        e.setAttribute(QStringLiteral("modified"), info.lastChange().toString(Qt::ISODate));
        files.appendChild(e);
    };
    for (const QUuid& id : local.getWordlists(WWordlistInfo::Topic))
        if (used.contains(id))
            describe(id, QStringLiteral("topic"), true);
    for (const QUuid& id : local.getWordlists(WWordlistInfo::ThirdParty))
        if (used.contains(id))
            describe(id, QStringLiteral("thirdparty"), false);
    if (files.hasChildNodes())
        section.appendChild(files);

    writeCustomEntries(section, usedEntries, local, evanescent, &wordlists);
    QDomElement restricted = dom.createElement(QStringLiteral("restrictedSymbols"));
    restricted.setAttribute(QStringLiteral("show"), local.showingSexEdSymbols() ? QStringLiteral("y")
                                                                                : QStringLiteral("n"));
    section.appendChild(restricted);

    setCurrentNode(rootNode());
}

bool WDocumentXmlSerializer::loadWordlistInfo(WLocalWordlistStore& local, WAbstractWordlistStore& wordlists,
                                              const QString& topicFolder, int topicContext, QStringList* warnings)
{
    const QDomElement section = rootNode().firstChildElement(QStringLiteral("Wordlists"));
    if (section.isNull())
        return true;
    bool result = true;
    WSymboliserCredentials credentials;
    WWordlistInfoList installed;
    QString error;
    wordlists.enumerateWordlists(credentials, installed, error);

    QList<QUuid> thirdParty = local.getWordlists(WWordlistInfo::ThirdParty);
    const QDomElement files = section.firstChildElement(QStringLiteral("wordlistFiles"));
    for (QDomElement e = files.firstChildElement(QStringLiteral("wordlist")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("wordlist"))) {
        const QUuid id(e.attribute(QStringLiteral("uid")));
        const QString context = e.attribute(QStringLiteral("context"));
        if (context == QLatin1String("topic")) {
            const QDateTime modified = QDateTime::fromString(e.attribute(QStringLiteral("modified")), Qt::ISODate);
            QString why;
            const TopicRestore r = restoreTopicWordlist(e.attribute(QStringLiteral("name")), id, modified,
                                                        topicFolder, topicContext, installed, &why);
            if (r == TopicNameTaken || r == TopicFailed || r == TopicKeptByUser) {
                if (why.isEmpty())
                    why = QStringLiteral("The topic wordlist \"%1\" of the document was not installed")
                              .arg(e.attribute(QStringLiteral("name")));
                W_TRACER(WLogger::GUI)(WLogger::Warning, "%s", qPrintable(why));
                if (warnings)
                    warnings->append(why);
            }
            if (!id.isNull())
                local.addWordlist(WWordlistInfo::Context(topicContext), id);
        } else if (context == QLatin1String("thirdparty")) {
            bool known = false;
            for (const WWordlistInfo& info : installed)
                known = known || (info.context() == WWordlistInfo::ThirdParty && info.uuid() == id);
            // The document is symbolised again with what is installed.
            if (!known)
                result = false;
            if (!id.isNull() && !thirdParty.contains(id))
                thirdParty << id;
        }
    }
    local.setWordlists(WWordlistInfo::ThirdParty, thirdParty);

    readCustomEntries(section, local, &wordlists);
    // A file turns restricted symbols on only for a user allowed to see them.
    local.setShowingSexEdSymbols(loadRestrictedSymbols(WLocalWordlistStore::userAllowsRestrictedSymbols()));
    return result;
}

void WDocumentXmlSerializer::writeCustomEntries(QDomElement& section, const QList<QPair<QUuid, QUuid>>& usedEntries,
                                                const WLocalWordlistStore& local, const QUuid& evanescent,
                                                WAbstractWordlistStore* wordlists)
{
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    QDomDocument& dom = document();
    QList<WWordlistEntry> entries;
    for (const WWordlistEntry& e : local.customWordlist())
        if (usedEntries.contains(qMakePair(evanescent, e.uuid())))
            entries << e;
    // Without the application's store the user's own wordlists cannot be asked.
    const QList<QUuid> userLists = wordlists ? local.getWordlists(WWordlistInfo::User) : QList<QUuid>();
    for (const auto& pair : usedEntries) {
        if (!userLists.contains(pair.first))
            continue;
        WWordlistEntry entry;
        QString error;
        wordlists->getWordlistEntry(credentials, pair.first, pair.second, true, entry, error);
        if (error.isEmpty())
            entries << entry;
    }
    QDomElement custom = dom.createElement(QStringLiteral("customEntries"));
    for (const WWordlistEntry& entry : std::as_const(entries)) {
        QDomElement e = dom.createElement(QStringLiteral("wordlistEntry"));
        e.setAttribute(QStringLiteral("word"), entry.word());
        e.setAttribute(QStringLiteral("conceptcode"), entry.conceptcode());
        e.setAttribute(QStringLiteral("priority"), entry.priority());
        e.setAttribute(QStringLiteral("uuid"), idText(entry.uuid()));
        QDomElement symbols = dom.createElement(QStringLiteral("symbols"));
        const WCmlChildObjectList<WCmlSymbol> list = entry.symbols();
        for (int i = 0; i < list.size(); ++i) {
            QDomElement symbol = dom.createElement(QStringLiteral("symbol"));
            list.at(i).toXml(symbol);
            symbols.appendChild(symbol);
        }
        e.appendChild(symbols);
        QDomElement attachments = dom.createElement(QStringLiteral("attachments"));
        for (const WWordlistGraphicAttachment& a : entry.customGraphics()) {
            QDomElement attachment = dom.createElement(QStringLiteral("attachment"));
            a.toXml(attachment);
            attachments.appendChild(attachment);
        }
        e.appendChild(attachments);
        custom.appendChild(e);
    }
    if (custom.hasChildNodes())
        section.appendChild(custom);

    // Entries of the user's own wordlist travel as custom entries.
    if (!userLists.isEmpty()) {
        QList<QDomElement> codes;
        conceptCodes(rootNode(), codes);
        const QString own = idText(userLists.first());
        for (QDomElement& cc : codes)
            if (!QUuid(cc.attribute(QStringLiteral("wordlistentry"))).isNull()
                && cc.attribute(QStringLiteral("wordlistsource")).toLower() == own)
                cc.setAttribute(QStringLiteral("wordlistsource"), idText(customWordlistId()));
        mapSections(m_savedSections, m_keptSections, [&own](const QString& source, const QString& entry) {
            return !QUuid(entry).isNull() && source.toLower() == own ? idText(customWordlistId()) : QString();
        });
    }
}

void WDocumentXmlSerializer::readCustomEntries(const QDomElement& section, WLocalWordlistStore& local,
                                               WAbstractWordlistStore* wordlists)
{
    WSymboliserCredentials credentials;
    // The entries the user's own wordlists hold.
    QSet<QUuid> ownEntries;
    const QList<QUuid> userLists = wordlists ? local.getWordlists(WWordlistInfo::User) : QList<QUuid>();
    for (const QUuid& list : userLists) {
        QList<WWordlistEntry> entries;
        QString e;
        if (wordlists->getAllWordlistEntries(credentials, list, false, entries, e) && e.isEmpty())
            for (const WWordlistEntry& entry : std::as_const(entries))
                ownEntries.insert(entry.uuid());
    }
    if (!userLists.isEmpty()) {
        QList<QDomElement> codes;
        conceptCodes(rootNode(), codes);
        const QString custom = idText(customWordlistId());
        for (QDomElement& cc : codes) {
            const QUuid entry(cc.attribute(QStringLiteral("wordlistentry")));
            if (!entry.isNull() && cc.attribute(QStringLiteral("wordlistsource")).toLower() == custom
                && ownEntries.contains(entry))
                cc.setAttribute(QStringLiteral("wordlistsource"), idText(userLists.first()));
        }
        mapSections(m_savedSections, m_keptSections, [&](const QString& source, const QString& entry) {
            const QUuid id(entry);
            return !id.isNull() && source.toLower() == custom && ownEntries.contains(id) ? idText(userLists.first())
                                                                                          : QString();
        });
    }

    QList<WWordlistEntry> entries = local.customWordlist();
    const QDomElement custom = section.firstChildElement(QStringLiteral("customEntries"));
    for (QDomElement e = custom.firstChildElement(QStringLiteral("wordlistEntry")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("wordlistEntry"))) {
        WCmlChildObjectList<WCmlSymbol> symbols;
        const QDomElement symbolList = e.firstChildElement(QStringLiteral("symbols"));
        for (QDomElement s = symbolList.firstChildElement(QStringLiteral("symbol")); !s.isNull();
             s = s.nextSiblingElement(QStringLiteral("symbol"))) {
            WCmlSymbol symbol;
            if (symbol.fromXml(s))
                symbols.append(symbol);
        }
        WWordlistEntry entry(e.attribute(QStringLiteral("word")), e.attribute(QStringLiteral("conceptcode")), symbols,
                             e.attribute(QStringLiteral("priority")).toInt(), QUuid(e.attribute(QStringLiteral("uuid"))));
        const QDomElement attachments = e.firstChildElement(QStringLiteral("attachments"));
        for (QDomElement a = attachments.firstChildElement(QStringLiteral("attachment")); !a.isNull();
             a = a.nextSiblingElement(QStringLiteral("attachment"))) {
            WWordlistGraphicAttachment attachment;
            if (attachment.fromXml(a))
                entry.addCustomGraphic(attachment);
        }
        if (ownEntries.contains(entry.uuid()))
            continue;
        bool replaced = false;
        for (int i = 0; i < entries.size() && !replaced; ++i)
            if (entries.at(i).uuid() == entry.uuid()) {
                entries[i] = entry;
                replaced = true;
            }
        if (!replaced)
            entries << entry;
    }
    local.setCustomWordlist(entries);
}
