#include "WXmlSettings.h"

#include "WDirectoryProvider.h"
#include "WTemporaryFSEntry.h"
#include "WXmlSettingsHelper.h"
#include "WXmlDepthGuard.h"

#include <QDir>
#include <QFile>
#include <QDataStream>
#include <QFileInfo>
#include <QMutexLocker>
#include <QReadLocker>
#include <QSaveFile>
#include <QWriteLocker>
#include <QXmlStreamReader>

#include <sys/stat.h>

#if __has_include("parlancore.h") && !defined(W_SCRATCH_BUILD)
#include "parlancore.h"
#define W_HAVE_APPLICATION_OBJECT 1
#endif

namespace {

const QString kLibraryBaseName = QStringLiteral("parlancore");

// Opens for appending, which creates a missing file and changes nothing else.
bool touch(const QString& file)
{
    if (file.isEmpty())
        return false;
    QFile f(file);
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Append);
    f.close();
    return ok;
}

// Whether file can be written: an existing file opened for appending (which
// changes nothing), or a missing one whose folder may take it. A missing
// file is not made: the global and common documents lie in the
// installation, which a program does not write into until a value is
// stored there.
bool writable(const QString& file)
{
    if (file.isEmpty())
        return false;
    const QFileInfo info(file);
    if (info.exists()) {
        QFile f(file);
        const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Append);
        f.close();
        return ok;
    }
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable();
}

int readsAsNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

const char* const kLogModules[] = {"ALL", "APPLICATION", "SYSTEM", "GUI", "INTERFACE", "SYMBOLISER"};

} // namespace

WXmlSettings::WXmlSettings(QObject* parent)
    : QObject(parent)
{
#ifdef W_HAVE_APPLICATION_OBJECT
    if (parlancore::pcl) {
        if (WDirectoryProvider* dirs = parlancore::pcl->directoryProvider()) {
            m_globalPath = dirs->filename(WFile::GlobalConfigFile);
            m_localPath = dirs->filename(WFile::UserConfigFile);
            m_commonPath = dirs->filename(WFile::CommonGlobalConfigFile);
        }
        m_moduleName = parlancore::pcl->moduleName();
        m_baseName = parlancore::parlancore_baseName();
    }
#endif
    if (m_baseName.isEmpty())
        m_baseName = kLibraryBaseName;
    construct();
}

WXmlSettings::WXmlSettings(const QString& localPath, const QString& globalPath, const QString& commonPath,
                           const QString& moduleName, QObject* parent)
    : QObject(parent)
    , m_globalPath(globalPath)
    , m_localPath(localPath)
    , m_moduleName(moduleName)
    , m_baseName(kLibraryBaseName)
    , m_commonPath(commonPath)
{
    construct();
}

WXmlSettings::~WXmlSettings()
{
    releaseWrites(true);
}

void WXmlSettings::holdWrites()
{
    QWriteLocker lock(&m_lock);
    ++m_holds;
}

bool WXmlSettings::releaseWrites(bool all)
{
    QWriteLocker lock(&m_lock);
    if (m_holds == 0)
        return true;
    m_holds = all ? 0 : m_holds - 1;
    if (m_holds > 0)
        return true;
    QMutexLocker cache(&m_cacheMutex);
    bool ok = true;
    const QStringList held = m_held;
    m_held.clear();
    for (const QString& file : held)
        ok = savedCached(file) && ok;
    return ok;
}

void WXmlSettings::construct()
{
    m_globalWritable = writable(m_globalPath);
    m_globalWritable = writable(m_commonPath) && m_globalWritable;

    // The per-user folder is made when missing, so that a first run can
    // keep its settings.
    if (!m_localPath.isEmpty())
        QDir().mkpath(QFileInfo(m_localPath).absolutePath());
    if (touch(m_localPath)) {
        QFile local(m_localPath);
        if (local.open(QIODevice::ReadOnly) && local.size() > 0) {
            QDomDocument probe;
            const bool parsed = WXmlDepthGuard::setContent(probe, &local);
            local.close();
            if (!parsed) {
                // Keep the damaged file beside a fresh, empty one.
                const QFileInfo info(m_localPath);
                const QString bad = info.absolutePath() + QLatin1Char('/')
                    + WTemporaryFSEntry::generateUniqueFilename(QStringLiteral("BADSETTINGSXXXXXX.xml"));
                QFile::rename(m_localPath, bad);
                touch(m_localPath);
            }
        }
    }

    // A first run's log defaults and the mark of a running program reach
    // the file in one save (each save is synced to disk).
    holdWrites();
    createLogSettings();

    setKey(QStringLiteral("/system"));
    m_dirtyShutdown = readValue(QStringLiteral("dirtyShutdown")) == QLatin1String("true");
    writeLocalValue(QStringLiteral("dirtyShutdown"), QStringLiteral("true"));
    releaseWrites();
}

void WXmlSettings::createLogSettings()
{
    // Every missing value is written in one go: each save of a settings
    // file is synced to disk, and start-up should not wait for eight.
    QList<QPair<QString, QString>> missing;
    if (readsAsNumber(readValue(QStringLiteral("/system/logmaxlines"))) == 0)
        missing << qMakePair(QStringLiteral("/system/logmaxlines"), QStringLiteral("512"));
    for (const char* module : kLogModules) {
        const QString key = QStringLiteral("/system/loglevels/") + QString::fromLatin1(module);
        if (readsAsNumber(readValue(key)) == 0)
            missing << qMakePair(key, QStringLiteral("0"));
    }
    if (!missing.isEmpty())
        writeValues(missing, m_localPath);
}

QString WXmlSettings::setKey(const QString& prefix)
{
    const QString previous = m_keyPrefix;
    m_keyPrefix = prefix;
    return previous;
}

QString WXmlSettings::rootName(const QString& file) const
{
    return file == m_commonPath ? m_baseName : m_moduleName;
}

QString WXmlSettings::storedPath(const QString& key, const QString& file) const
{
    const QString absolute = key.startsWith(QLatin1Char('/')) ? key : m_keyPrefix + QLatin1Char('/') + key;
    const QString root = rootName(file);
    if (root.isEmpty())
        return QString();
    const QStringList segments = (root + QLatin1Char('/') + absolute).toLower()
                                     .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.join(QLatin1Char('/'));
}

QString WXmlSettings::defaultDoctype(const QString& file) const
{
    return QStringLiteral("<!DOCTYPE %1:settings>").arg(rootName(file));
}

bool WXmlSettings::loadDocument(QDomDocument& document, const QString& file, QString* doctype)
{
    if (file.isEmpty())
        return false;
    QFile f(file);
    // A document not written yet reads as an empty one; the first value
    // stored makes the file.
    const bool missing = !f.exists();
    if (!missing && !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = missing ? QByteArray() : f.readAll();
    if (bytes.isEmpty()) {
        if (doctype)
            *doctype = defaultDoctype(file);
        return true;
    }
    if (!WXmlDepthGuard::setContent(document, bytes))
        return false;
    if (doctype) {
        // Kept as written: the DOM would drop the part before a colon of
        // the document type's name. The XML reader finds it behind whatever
        // prologue the file has (byte order mark, declaration, comments,
        // processing instructions).
        doctype->clear();
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::DTD) {
                *doctype = reader.text().toString().trimmed();
                break;
            }
            if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::Invalid)
                break;
        }
    }
    return true;
}

bool WXmlSettings::saveDocument(QDomDocument& document, const QString& file, const QString& doctype)
{
    // The document goes out as UTF-8 with our document type line first and
    // no XML declaration, whatever prologue the file was read with: a kept
    // declaration would name an encoding the bytes may not have, and would
    // stand behind the document type line. Everything else at the top level
    // (comments, processing instructions, the root) is copied as it is.
    QDomDocument plain;
    for (QDomNode n = document.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isDocumentType())
            continue;
        if (n.isProcessingInstruction() && n.toProcessingInstruction().target() == QLatin1String("xml"))
            continue;
        plain.appendChild(plain.importNode(n, true));
    }
    QByteArray bytes = plain.toByteArray(1);
    if (!doctype.isEmpty())
        bytes.prepend(doctype.toUtf8() + '\n');
    if (bytes.isEmpty())
        return false;
    // Never replace a file with one that the next read would refuse (the
    // read counts the depth first, then parses): the same checks, without
    // building a second document.
    if (WXmlDepthGuard::depth(bytes) > WXmlDepthGuard::MaxDepth)
        return false;
    QXmlStreamReader check(bytes);
    while (!check.atEnd())
        check.readNext();
    if (check.hasError())
        return false;
    // Written beside the old file and renamed over it once complete, so the
    // old settings survive a failed or interrupted write.
    QSaveFile out(file);
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool WXmlSettings::prepareSettingsDocument(QDomDocument& document, const QString& file)
{
    return loadDocument(document, file, nullptr);
}

bool WXmlSettings::cleanupSettingsDocument(QDomDocument& document, const QString& file)
{
    return saveDocument(document, file, defaultDoctype(file));
}

QByteArray WXmlSettings::fileStamp(const QString& file)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QByteArrayLiteral("missing");
    QByteArray stamp;
    QDataStream out(&stamp, QIODevice::WriteOnly);
    out << quint64(st.st_dev) << quint64(st.st_ino) << qint64(st.st_size) << qint64(st.st_mtim.tv_sec)
        << qint64(st.st_mtim.tv_nsec) << qint64(st.st_ctim.tv_sec) << qint64(st.st_ctim.tv_nsec);
    return stamp;
}

WXmlSettings::CachedDocument& WXmlSettings::cachedDocument(const QString& file)
{
    auto it = m_cache.find(file);
    // A document with held writes is the one to go on with.
    if (it != m_cache.end() && m_held.contains(file))
        return *it;
    const QByteArray stamp = fileStamp(file);
    if (it != m_cache.end() && it->stamp == stamp)
        return *it;
    CachedDocument fresh;
    fresh.stamp = stamp;
    fresh.readable = loadDocument(fresh.document, file, &fresh.doctype);
    return *m_cache.insert(file, fresh);
}

QString WXmlSettings::readValue(const QString& key, const QString& file)
{
    QReadLocker lock(&m_lock);
    const QString path = storedPath(key, file);
    if (path.isEmpty() || file.isEmpty())
        return QString();
    QMutexLocker cache(&m_cacheMutex);
    const CachedDocument& cached = cachedDocument(file);
    if (!cached.readable)
        return QString();
    const QDomElement e = WXmlSettingsHelper::findElement(cached.document, QDomElement(), path);
    if (e.isNull())
        return QString();
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isText())
            return n.toText().data();
    }
    return QString();
}

bool WXmlSettings::writeValue(const QString& key, const QString& value, const QString& file)
{
    return writeValues({{key, value}}, file);
}

bool WXmlSettings::writeValues(const QList<QPair<QString, QString>>& values, const QString& file)
{
    QStringList paths;
    for (const auto& kv : values) {
        paths << storedPath(kv.first, file);
        if (paths.last().isEmpty())
            return false;
    }
    // One lock across load, change and save: two threads writing different
    // keys must not each save a copy without the other's change.
    QWriteLocker lock(&m_lock);
    if (file.isEmpty())
        return false;
    QMutexLocker cache(&m_cacheMutex);
    CachedDocument& cached = cachedDocument(file);
    if (!cached.readable)
        return false;
    // The document read last is changed and saved; should that fail, it is
    // read afresh next time.
    QDomDocument& doc = cached.document;
    for (int i = 0; i < values.size(); ++i) {
        QDomElement e = WXmlSettingsHelper::elementFromKey(doc, QDomElement(), paths.at(i));
        if (e.isNull()) {
            m_cache.remove(file);
            return false;
        }
        bool set = false;
        for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isText()) {
                n.toText().setData(values.at(i).second);
                set = true;
                break;
            }
        }
        if (!set)
            e.appendChild(doc.createTextNode(values.at(i).second));
    }
    return savedCached(file);
}

bool WXmlSettings::savedCached(const QString& file)
{
    if (m_holds > 0) {
        // Saved once the writes are let go.
        if (!m_held.contains(file))
            m_held << file;
        return true;
    }
    CachedDocument& cached = m_cache[file];
    if (!saveDocument(cached.document, file, cached.doctype)) {
        m_cache.remove(file);
        return false;
    }
    cached.stamp = fileStamp(file);
    return true;
}

bool WXmlSettings::removeKey(const QString& key, const QString& file)
{
    const QString path = storedPath(key, file);
    if (path.isEmpty())
        return false;
    QWriteLocker lock(&m_lock);
    if (file.isEmpty())
        return false;
    QMutexLocker cache(&m_cacheMutex);
    CachedDocument& cached = cachedDocument(file);
    if (!cached.readable)
        return false;
    QDomElement e = WXmlSettingsHelper::findElement(cached.document, QDomElement(), path);
    if (e.isNull())
        return true; // nothing to remove; the file stays as it is
    e.parentNode().removeChild(e);
    return savedCached(file);
}

QStringList WXmlSettings::enumKeys(const QString& key, const QString& file)
{
    QReadLocker lock(&m_lock);
    QStringList names;
    const QString path = storedPath(key, file);
    if (path.isEmpty())
        return names;
    if (file.isEmpty())
        return names;
    QMutexLocker cache(&m_cacheMutex);
    const CachedDocument& cached = cachedDocument(file);
    if (!cached.readable)
        return names;
    const QDomElement e = WXmlSettingsHelper::findElement(cached.document, QDomElement(), path);
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

QString WXmlSettings::readValue(const QString& key)
{
    QString v = readValue(key, m_localPath);
    if (v.isEmpty())
        v = readValue(key, m_globalPath);
    if (v.isEmpty())
        v = readValue(key, m_commonPath);
    return v;
}

QString WXmlSettings::readGlobalValue(const QString& key)
{
    QString v = readValue(key, m_globalPath);
    if (v.isEmpty())
        v = readValue(key, m_commonPath);
    return v;
}

bool WXmlSettings::writeLocalValue(const QString& key, const QString& value)
{
    return writeValue(key, value, m_localPath);
}

bool WXmlSettings::writeGlobalValue(const QString& key, const QString& value)
{
    return m_globalWritable && writeValue(key, value, m_globalPath);
}

bool WXmlSettings::writeCommonGlobalValue(const QString& key, const QString& value)
{
    return m_globalWritable && writeValue(key, value, m_commonPath);
}

bool WXmlSettings::removeLocalKey(const QString& key)
{
    return removeKey(key, m_localPath);
}

bool WXmlSettings::removeGlobalKey(const QString& key)
{
    return m_globalWritable && removeKey(key, m_globalPath);
}

bool WXmlSettings::removeCommonGlobalKey(const QString& key)
{
    return m_globalWritable && removeKey(key, m_commonPath);
}

QStringList WXmlSettings::enumKeys(const QString& key)
{
    QStringList names = enumKeys(key, m_globalPath);
    for (const QString& file : {m_localPath, m_commonPath}) {
        for (const QString& n : enumKeys(key, file)) {
            if (!names.contains(n))
                names << n;
        }
    }
    return names;
}

void WXmlSettings::markShutdownClean()
{
    releaseWrites(true);
    setKey(QStringLiteral("/system"));
    writeLocalValue(QStringLiteral("dirtyShutdown"), QStringLiteral("false"));
}

QString WXmlSettings::backupFileName(const QString& file)
{
    const QFileInfo info(file);
    QString name = info.fileName();
    const QString suffix = QStringLiteral(".xml");
    if (name.endsWith(suffix, Qt::CaseInsensitive))
        name.insert(name.size() - suffix.size(), QStringLiteral(".bak"));
    else
        name += QStringLiteral(".bak");
    const QString folder = file.left(file.size() - info.fileName().size());
    return folder + name;
}

bool WXmlSettings::copyBackup(const QString& file)
{
    if (file.isEmpty())
        return false;
    const QString backup = backupFileName(file);
    if (QFileInfo::exists(backup))
        QFile::remove(backup);
    if (!QFileInfo::exists(file)) {
        // A document never written is empty: so is its backup.
        QFile empty(backup);
        return empty.open(QIODevice::WriteOnly);
    }
    return QFile::copy(file, backup);
}

bool WXmlSettings::createLocalBackup()
{
    QWriteLocker lock(&m_lock);
    return copyBackup(m_localPath);
}

bool WXmlSettings::createGlobalBackup()
{
    QWriteLocker lock(&m_lock);
    const bool global = copyBackup(m_globalPath);
    const bool common = copyBackup(m_commonPath);
    return global && common;
}

QString WXmlSettings::colorToString(const QColor& color)
{
    return QStringLiteral("%1:%2:%3:%4").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QColor WXmlSettings::stringToColor(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return QColor();
    const int alpha = parts.size() == 4 ? parts.at(3).toInt() : 255;
    return QColor(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), alpha);
}

// The meta-object code of this class, compiled with it.
#include "moc_WXmlSettings.cpp"
