/*
 * Turns a kit language code into a loaded language and scores which languages a text may be in. A
 * request reads the language table once, looks up the code's entry and loads that language's data
 * on first demand; the outcome, good or bad, is kept for later requests. Identification builds a
 * libexttextcat handle on first use and maps the names it returns back to kit codes. Loading and
 * identification share one mutex, while a second lock lets loaded languages be found without
 * waiting for that mutex.
 */
#include "WKitLanguageStore.h"

#include "WKitLanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <textcat.h>

namespace {

struct KitName
{
    // Also written into the identifier's configuration, so this is the spelling that comes back
    // with a score and the one callers must list as a candidate.
    const char* name;
    int code;
    const char* fingerprint;
};

// The kit's language names and codes, with the fingerprint of each.
const KitName kKitNames[] = {
    {"English", 2, "en"},   {"French", 1, "fr"},          {"German", 3, "de"},     {"Greek", 18, "el"},
    {"Finnish", 16, "fi"},  {"Swedish", 34, "sv"},        {"Italian", 6, "it"},    {"Spanish", 4, "es"},
    {"Danish", 13, "da"},   {"Dutch", 5, "nl"},           {"NorwegianBokmal", 40, "nb"},
    {"NorwegianNynorsk", 41, "nn"}, {"Portuguese", 7, "pt"}, {"Czech", 12, "cs"},  {"Polish", 28, "pl"},
    {"Hungarian", 20, "hu"}, {"Turkish", 35, "tr"},       {"Romanian", 29, "ro"},
};

const char* kFingerprintDir = "/usr/share/libexttextcat";

} // namespace

WKitLanguageStore::WKitLanguageStore(const QString& dataDir) : m_dataDir(dataDir) {}

WKitLanguageStore::~WKitLanguageStore()
{
    if (m_textcat)
        textcat_Done(m_textcat);
}

// Compares the exact spelling, case included, and gives 0 for an unknown name, a code no row of
// the table uses.
int WKitLanguageStore::codeForName(const QString& name)
{
    for (const KitName& k : kKitNames) {
        if (name == QLatin1String(k.name))
            return k.code;
    }
    return 0;
}

bool WKitLanguageStore::readTable(QString* error)
{
    if (m_tableRead) {
        if (!m_tableError.isEmpty())
            *error = m_tableError;
        return m_tableError.isEmpty();
    }
    // Set before the file is opened, so a missing table is reported from m_tableError on later
    // calls and not looked for again.
    m_tableRead = true;
    const QString path = m_dataDir + QStringLiteral("/languages.txt");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_tableError = QStringLiteral("The linguistic data folder \"%1\" has no language table.").arg(m_dataDir);
        *error = m_tableError;
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QString apertiumDir = QStringLiteral("/usr/share/apertium");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // Empty columns are dropped, so a blank one moves the later ones to the left. This f hides
        // the file of the same name.
        const QStringList f = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (f.value(0) == QLatin1String("apertium-dir")) {
            // Holds for the lines below it; entries already read keep the paths made with the
            // previous folder.
            apertiumDir = f.value(1).trimmed();
            continue;
        }
        bool ok = false;
        const int code = f.value(0).toInt(&ok);
        if (!ok || f.size() < 3)
            continue;
        Entry e;
        e.name = f.at(1).trimmed();
        e.engine = f.at(2).trimmed();
        if (f.size() > 3)
            e.analyser = QDir(apertiumDir).filePath(f.at(3).trimmed());
        if (f.size() > 4)
            e.tagger = QDir(apertiumDir).filePath(f.at(4).trimmed());
        // A code listed twice keeps its last line.
        m_entries.insert(code, e);
    }
    return true;
}

const WKitLanguage* WKitLanguageStore::language(int code, QString* error)
{
    // Every request asks for its language: a loaded one is found under a
    // read lock that many threads hold at once.
    {
        QReadLocker read(&m_loadedLock);
        if (const auto it = m_loaded.constFind(code); it != m_loaded.constEnd())
            return it->get();
    }
    QMutexLocker lock(&m_mutex);
    if (!readTable(error))
        return nullptr;
    // Another thread may have loaded the language between the release of the read lock and the
    // taking of the mutex.
    if (const auto it = m_loaded.constFind(code); it != m_loaded.constEnd())
        return it->get();
    // A failure is kept for the life of the store, so the same data is not tried again on each
    // request.
    if (const auto it = m_failed.constFind(code); it != m_failed.constEnd()) {
        *error = *it;
        return nullptr;
    }
    const auto it = m_entries.constFind(code);
    if (it == m_entries.constEnd()) {
        *error = QStringLiteral("The linguistic kit has no data for language %1.").arg(code);
        m_failed.insert(code, *error);
        return nullptr;
    }
    WKitLanguage::Engine engine = WKitLanguage::Plain;
    if (it->engine == QLatin1String("apertium"))
        engine = WKitLanguage::Apertium;
    else if (it->engine == QLatin1String("voikko"))
        engine = WKitLanguage::Voikko;
    else if (it->engine == QLatin1String("tagger"))
        engine = WKitLanguage::Tagger;
    else if (it->engine == QLatin1String("hunspell"))
        engine = WKitLanguage::Hunspell;
    auto lang = std::make_shared<WKitLanguage>();
    QString why;
    if (!lang->load(m_dataDir, it->name, engine, it->analyser, it->tagger, &why)) {
        *error = QStringLiteral("The linguistic data of language %1 cannot be loaded: %2").arg(code).arg(why);
        m_failed.insert(code, *error);
        return nullptr;
    }
    // Taken only for the insert, so requests for loaded languages go on while the data of this one
    // is read. The returned pointer stays valid as long as the store, because nothing is removed
    // from m_loaded.
    QWriteLocker write(&m_loadedLock);
    m_loaded.insert(code, lang);
    return lang.get();
}

QList<QPair<int, double>> WKitLanguageStore::identify(const QString& text, const QStringList& candidates, QString* error)
{
    // Held to the end, so the handle is created once and used by one thread at a time.
    QMutexLocker lock(&m_mutex);
    if (!m_textcatTried) {
        m_textcatTried = true;
        // A configuration naming only the kit's candidate languages.
        QTemporaryDir dir;
        QString conf;
        for (const KitName& k : kKitNames) {
            const QString lm = QStringLiteral("%1/%2.lm").arg(QLatin1String(kFingerprintDir), QLatin1String(k.fingerprint));
            if (QFileInfo::exists(lm)) {
                conf += lm + QLatin1Char('\t') + QLatin1String(k.name) + QLatin1Char('\n');
                m_textcatCodes.insert(QLatin1String(k.name), k.code);
            }
        }
        // The temporary folder lives until the end of this block, which keeps the configuration in
        // place while textcat_Init reads it.
        const QString confPath = dir.filePath(QStringLiteral("fpdb.conf"));
        QFile f(confPath);
        if (dir.isValid() && f.open(QIODevice::WriteOnly)) {
            f.write(conf.toUtf8());
            f.close();
            m_textcat = textcat_Init(QFile::encodeName(confPath).constData());
        }
    }
    if (!m_textcat) {
        *error = QStringLiteral("The language identifier cannot start: no language fingerprints in \"%1\".")
                     .arg(QLatin1String(kFingerprintDir));
        return {};
    }
    const QByteArray bytes = text.toUtf8();
    candidate_t* out = textcat_GetClassifyFullOutput(m_textcat);
    const int n = textcat_ClassifyFull(m_textcat, bytes.constData(), size_t(bytes.size()), out);
    QList<QPair<int, double>> result;
    double best = 0;
    // A count of zero or less skips the loop and leaves the result empty.
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(out[i].name);
        if (!candidates.contains(name) || out[i].score <= 0)
            continue;
        // Closeness to the best candidate: a rival a few per cent behind
        // counts for little.
        best = best == 0 ? out[i].score : best;
        // The first accepted candidate gets 1. With a best score of 1000, a rival at 1010 gets
        // exp(-1), about 0.37, and one at 1030 gets exp(-3), about 0.05.
        result.append({m_textcatCodes.value(name), std::exp(-(double(out[i].score) / best - 1.0) * 100.0)});
    }
    textcat_ReleaseClassifyFullOutput(m_textcat, out);
    return result;
}
