/*
 * Keeps registry-like keys and typed values in one JSON file per hive. Nothing is cached: a read
 * loads the file afresh under the in-process mutex, while a change goes through modifyHive(),
 * which also holds a lock file from loading to saving. The JSON is flat, one entry per full key
 * path, so parent and child keys are worked out by comparing paths. Names match without regard to
 * case, but the spelling first stored is kept.
 */
#include "WRegistryStore.h"

#include "WLockedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

#include <functional>

namespace {

// The mutex is not recursive. Code that holds it, including the change function passed to
// modifyHive(), must not call lookupValue(), modifyHive() or a public method that locks, or the
// thread would wait for itself.
QMutex& storeMutex()
{
    static QMutex m;
    return m;
}

const QString kType = QStringLiteral("type");
const QString kData = QStringLiteral("data");
const QString kDword = QStringLiteral("REG_DWORD");
const QString kSz = QStringLiteral("REG_SZ");

// "SOFTWARE\\Pellix\\\\X\\" -> "SOFTWARE\\Pellix\\X"
QString normaliseKey(const QString& key)
{
    QString k = key;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return k.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

// One value sits two levels down: root["SOFTWARE\Pellix"]["Size"] is an object with a "type" and a
// "data" member. A file that does not exist gives an empty root that still counts as readable, so
// the first write can create it.
struct HiveData {
    QJsonObject root;   // stored key path -> object of values
    bool readable = true; // false: the file exists but is damaged
};

HiveData loadHive(const QString& file)
{
    HiveData h;
    QFile f(file);
    if (!f.exists())
        return h;
    // A file that exists but cannot be opened is treated like a damaged one, so that a writer does
    // not replace contents it never saw.
    if (!f.open(QIODevice::ReadOnly)) {
        h.readable = false;
        return h;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.trimmed().isEmpty())
        return h;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        h.readable = false;
        return h;
    }
    h.root = doc.object();
    return h;
}

// The stored spelling of a key, matched without regard to case.
QString findKey(const QJsonObject& root, const QString& key)
{
    // QJsonObject's own lookup is case-sensitive, hence the scan. Only the wanted key is
    // normalised here; stored keys are compared as they stand, which works because the writers
    // insert normalised paths. An empty result means no match.
    const QString want = normaliseKey(key);
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key().compare(want, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

// The stored spelling of a value name. The empty name is the key's
// default value, so a found name may be empty.
bool findValueName(const QJsonObject& values, const QString& name, QString* found)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            *found = it.key();
            return true;
        }
    }
    return false;
}

// The backslash test keeps mere name prefixes out: "Pellix\X" is below "Pellix", "PellixTools" is
// not. The size test comes first because it makes at(key.size()) a valid index.
bool isBelow(const QString& stored, const QString& key)
{
    return stored.size() > key.size()
        && stored.startsWith(key, Qt::CaseInsensitive)
        && stored.at(key.size()) == QLatin1Char('\\');
}

// Readers do not take the lock file. A save replaces the hive file in one step, so a reader in
// another program finds either the old or the new text. An unreadable hive looks empty here, and
// the value is reported as absent.
bool lookupValue(WRegistryStore::Hive hive, const QString& key, const QString& name, QJsonObject* out)
{
    QMutexLocker lock(&storeMutex());
    const HiveData h = loadHive(WRegistryStore::hiveFile(hive));
    const QString k = findKey(h.root, key);
    if (k.isEmpty())
        return false;
    const QJsonObject values = h.root.value(k).toObject();
    QString v;
    if (!findValueName(values, name, &v))
        return false;
    *out = values.value(v).toObject();
    return true;
}

// Load, change and save under both the in-process mutex and a lock file, so
// that concurrent writers (threads or programs) never lose each other's
// changes.
bool modifyHive(WRegistryStore::Hive hive, const std::function<bool(QJsonObject&)>& change)
{
    QMutexLocker lock(&storeMutex());
    const QString file = WRegistryStore::hiveFile(hive);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // The lock is on a separate file because saving puts a new file in the hive's place, and a
    // lock on the hive itself would stay with the replaced one. It is held until the function
    // returns.
    WLockedFile lockFile(file + QStringLiteral(".lock"));
    if (!lockFile.open(QIODevice::ReadWrite) || !lockFile.lock(WLockedFile::WriteLock, true))
        return false;

    // Load only once the lock is held: a copy read earlier could miss another program's change,
    // and saving it would undo that change.
    HiveData h = loadHive(file);
    if (!h.readable)
        return false; // never replace a damaged hive: its data would be lost
    // A change function that answers false leaves the file untouched, and the caller gets false
    // too.
    if (!change(h.root))
        return false;

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(h.root).toJson(QJsonDocument::Indented);
    // Returning without commit() discards the temporary file, so a short write, such as on a full
    // disk, leaves the old hive in place.
    if (out.write(bytes) != bytes.size())
        return false;
    return out.commit();
}

bool setValue(WRegistryStore::Hive hive, const QString& key, const QString& name, const QJsonObject& value)
{
    // The hive's root cannot hold values, so an empty key is refused.
    const QString want = normaliseKey(key);
    if (want.isEmpty())
        return false;
    return modifyHive(hive, [&](QJsonObject& root) {
        // An existing key or value is reused under its stored spelling. Writing to
        // "software\pellix" when "SOFTWARE\Pellix" is stored changes that entry and adds no second
        // one that differs only in case.
        QString k = findKey(root, want);
        if (k.isEmpty())
            k = want;
        QJsonObject values = root.value(k).toObject();
        QString v;
        if (!findValueName(values, name, &v))
            v = name;
        values.insert(v, value);
        // toObject() gave a copy, so the changed values have to be put back into the root.
        root.insert(k, values);
        return true;
    });
}

} // namespace

QString WRegistryStore::hiveFile(Hive hive)
{
    // An override from the environment is the complete folder: "/Pellix" is added only to the
    // standard configuration location.
    if (hive == CurrentUser) {
        const QString env = qEnvironmentVariable("PARLANCE_USER_CONFIG_DIR");
        const QString dir = env.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Pellix")
            : env;
        return dir + QStringLiteral("/registry.json");
    }
    const QString env = qEnvironmentVariable("PARLANCE_SYSTEM_CONFIG_DIR");
    const QString dir = env.isEmpty() ? QStringLiteral("/etc/Pellix") : env;
    return dir + QStringLiteral("/registry.json");
}

// A key also exists when only something below it is stored: with "A\B\C" in the file, "A\B" exists
// without an entry of its own, and valueNames() is empty for it.
bool WRegistryStore::keyExists(Hive hive, const QString& key)
{
    const QString want = normaliseKey(key);
    if (want.isEmpty())
        return true; // the hive's root
    QMutexLocker lock(&storeMutex());
    const HiveData h = loadHive(hiveFile(hive));
    for (auto it = h.root.begin(); it != h.root.end(); ++it) {
        if (it.key().compare(want, Qt::CaseInsensitive) == 0 || isBelow(it.key(), want))
            return true;
    }
    return false;
}

WRegistryStore::ValueType WRegistryStore::valueType(Hive hive, const QString& key, const QString& valueName)
{
    QJsonObject v;
    if (!lookupValue(hive, key, valueName, &v))
        return NoValue;
    // An unknown type gives the same answer as a value that is absent.
    const QString t = v.value(kType).toString();
    if (t == kDword)
        return Dword;
    if (t == kSz)
        return String;
    return NoValue;
}

bool WRegistryStore::readDword(Hive hive, const QString& key, const QString& valueName, quint32* out)
{
    QJsonObject v;
    if (!lookupValue(hive, key, valueName, &v) || v.value(kType).toString() != kDword)
        return false;
    const QJsonValue d = v.value(kData);
    if (!d.isDouble())
        return false;
    // JSON numbers arrive as doubles, which hold every 32-bit integer exactly. The range is
    // checked before the cast because converting a double that does not fit is undefined; a
    // fraction is cut off, so 3.7 reads as 3. On failure *out is left alone.
    const double n = d.toDouble();
    if (n < 0 || n > 4294967295.0)
        return false;
    if (out)
        *out = static_cast<quint32>(n);
    return true;
}

bool WRegistryStore::readString(Hive hive, const QString& key, const QString& valueName, QString* out)
{
    QJsonObject v;
    if (!lookupValue(hive, key, valueName, &v) || v.value(kType).toString() != kSz)
        return false;
    const QJsonValue d = v.value(kData);
    if (!d.isString())
        return false;
    if (out)
        *out = d.toString();
    return true;
}

bool WRegistryStore::createKey(Hive hive, const QString& key)
{
    const QString want = normaliseKey(key);
    if (want.isEmpty())
        return true;
    return modifyHive(hive, [&](QJsonObject& root) {
        // A key already there keeps its values, though the file is still saved again.
        if (findKey(root, want).isEmpty())
            root.insert(want, QJsonObject());
        return true;
    });
}

bool WRegistryStore::writeDword(Hive hive, const QString& key, const QString& valueName, quint32 value)
{
    return setValue(hive, key, valueName,
                    QJsonObject{{kType, kDword}, {kData, static_cast<double>(value)}});
}

bool WRegistryStore::writeString(Hive hive, const QString& key, const QString& valueName, const QString& value)
{
    return setValue(hive, key, valueName, QJsonObject{{kType, kSz}, {kData, value}});
}

// The key stays even when its last value goes. A missing key or value answers false and nothing is
// saved.
bool WRegistryStore::removeValue(Hive hive, const QString& key, const QString& valueName)
{
    return modifyHive(hive, [&](QJsonObject& root) {
        const QString k = findKey(root, key);
        if (k.isEmpty())
            return false;
        QJsonObject values = root.value(k).toObject();
        QString v;
        if (!findValueName(values, valueName, &v))
            return false;
        values.remove(v);
        root.insert(k, values);
        return true;
    });
}

bool WRegistryStore::removeKey(Hive hive, const QString& key)
{
    const QString want = normaliseKey(key);
    if (want.isEmpty())
        return false;
    return modifyHive(hive, [&](QJsonObject& root) {
        // Names are collected first because removing entries during the walk would invalidate the
        // iterator. Removing "Pellix" also takes "Pellix\X" but leaves "PellixTools".
        QStringList gone;
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key().compare(want, Qt::CaseInsensitive) == 0 || isBelow(it.key(), want))
                gone << it.key();
        }
        for (const QString& k : gone)
            root.remove(k);
        return !gone.isEmpty();
    });
}

QStringList WRegistryStore::valueNames(Hive hive, const QString& key)
{
    QMutexLocker lock(&storeMutex());
    const HiveData h = loadHive(hiveFile(hive));
    const QString k = findKey(h.root, key);
    return k.isEmpty() ? QStringList() : h.root.value(k).toObject().keys();
}

QStringList WRegistryStore::subKeyNames(Hive hive, const QString& key)
{
    const QString want = normaliseKey(key);
    QMutexLocker lock(&storeMutex());
    const HiveData h = loadHive(hiveFile(hive));
    QStringList names;
    for (auto it = h.root.begin(); it != h.root.end(); ++it) {
        QString rest;
        if (want.isEmpty())
            rest = it.key();
        else if (isBelow(it.key(), want))
            rest = it.key().mid(want.size() + 1);
        else
            continue;
        const QString first = rest.section(QLatin1Char('\\'), 0, 0);
        // Several stored paths can share one child, as "A\B\C" and "A\b\D" do below "A"; it is
        // listed once, in the spelling met first.
        bool dup = false;
        for (const QString& n : names)
            dup = dup || n.compare(first, Qt::CaseInsensitive) == 0;
        if (!dup)
            names << first;
    }
    return names;
}
