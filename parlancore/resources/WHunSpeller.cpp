/*
 * Checks words against a main dictionary and an optional custom one, and maintains the custom file
 * of taught words. Loading can be put off: loadDictionaries() may just note which two files a
 * preload is reading, and settle() does the real load at first use, so the methods that need
 * m_main call it first. Teaching or removing a word rewrites the whole custom file and then
 * initialises the speller again. Words the file could not take wait in m_unsaved, which outlives
 * unloading; loadNow() adds them to the new main dictionary and the next successful write saves
 * them.
 */
#include "WHunSpeller.h"

#include "WDirectoryProvider.h"
#include "WLogger.h"
#include "WSpellingDictionary.h"
#include "WTracer.h"
#include "parlancore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <algorithm>

WHunSpeller::WHunSpeller(QObject* parent)
    : WExtraSpeller(parent)
{
}

WHunSpeller::~WHunSpeller()
{
    WHunSpeller::unloadDictionaries();
}

QString WHunSpeller::dictionaryFolder() const
{
    if (!m_dictionaryFolder.isEmpty())
        return m_dictionaryFolder;
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        return parlancore::pcl->directoryProvider()->path(WDir::CommonProgramFiles);
    return QString();
}

QString WHunSpeller::customFolder() const
{
    if (!m_customFolder.isEmpty())
        return m_customFolder;
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        return parlancore::pcl->directoryProvider()->path(WDir::UserCommonApplicationData);
    return QString();
}

QString WHunSpeller::customDictionaryPath() const
{
    const QString folder = customFolder();
    if (folder.isEmpty() || language().isEmpty())
        return QString();
    // Joined without a separator, so the folder must end in "/": "/u/" and "en_GB" give
    // "/u/en_GB_custom.dic".
    return folder + language() + QStringLiteral("_custom.dic");
}

QByteArray WHunSpeller::dictionaryEncoding() const
{
    // The cast lets a const getter finish a load that was put off; this may change members and
    // emit spellerInitialised().
    const_cast<WHunSpeller*>(this)->settle();
    return m_main ? m_main->encodingName() : QByteArray();
}

QStringList WHunSpeller::hunspellFiles(const QString& language, const QString& ownFolder, bool useSystem)
{
    const QString ownBase = ownFolder.isEmpty() ? QString() : ownFolder + language;
    // The .dic file alone decides for the suite's own pair. loadNow() makes the same test, so both
    // settle on the same files.
    if (!ownBase.isEmpty() && QFileInfo::exists(ownBase + QStringLiteral(".dic")))
        return {ownBase + QStringLiteral(".aff"), ownBase + QStringLiteral(".dic")};
    // A Voikko language has no file pair to offer, so it is neither preloaded nor put off;
    // loadNow() opens it directly.
    if (!useSystem || !WSpellingDictionary::voikkoLanguage(language).isEmpty())
        return {};
    const QString system = WSpellingDictionary::systemDictionary(language);
    if (system.isEmpty())
        return {};
    return {system + QStringLiteral(".aff"), system + QStringLiteral(".dic")};
}

void WHunSpeller::preload(const QString& languageName)
{
    // Being static, this cannot see a folder set with setDictionaryFolder(); it works from the
    // application's folder.
    QString folder;
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        folder = parlancore::pcl->directoryProvider()->path(WDir::CommonProgramFiles);
    const QStringList files = hunspellFiles(languageName, folder, true);
    if (files.size() == 2)
        WSpellingDictionary::preloadHunspell(files.at(0), files.at(1));
}

void WHunSpeller::holdReadAhead()
{
    WSpellingDictionary::holdPreloads();
}

void WHunSpeller::releaseReadAhead()
{
    WSpellingDictionary::releasePreloads();
}

bool WHunSpeller::isLoaded() const
{
    // A load put off counts as done. If it fails later, settle() has cleared the flag and m_main
    // is null, so the answer turns to false.
    return m_main != nullptr || m_deferred;
}

void WHunSpeller::unloadDictionaries()
{
    // A read put off is let go (waited for when under way), not left behind.
    if (m_deferred) {
        m_deferred = false;
        WSpellingDictionary::discardPreload(m_deferredFiles.value(0), m_deferredFiles.value(1));
        m_deferredFiles.clear();
    }
    // m_unsaved is left alone here: the taught words it holds must survive a reload.
    m_custom.reset();
    m_main.reset();
    m_mainAffix.clear();
}

void WHunSpeller::settle()
{
    if (!m_deferred)
        return;
    // Cleared before loading, so that a slot run by the signal below sees the true isLoaded() and
    // cannot start the load a second time.
    m_deferred = false;
    m_deferredFiles.clear();
    // Only failure is announced, because loadDictionaries() has already returned true for this
    // load and its caller would otherwise not learn of it.
    if (!loadNow())
        emit spellerInitialised();
}

bool WHunSpeller::loadDictionaries()
{
    if (m_main || m_deferred)
        unloadDictionaries();
    if (m_takeAtFirstUse && !language().isEmpty()) {
        const QStringList files = hunspellFiles(language(), dictionaryFolder(), m_useSystem);
        // Put off only while a preload is at work on exactly these files; otherwise the load
        // happens now and its result is returned directly.
        if (files.size() == 2 && WSpellingDictionary::isPreloading(files.at(0), files.at(1))) {
            m_deferred = true;
            m_deferredFiles = files;
            setLastError(QString());
            return true;
        }
    }
    return loadNow();
}

bool WHunSpeller::loadNow()
{
    const QString lang = language();
    if (lang.isEmpty()) {
        setLastError(tr("No spelling language is set."));
        return false;
    }
    QString error;
    const QString folder = dictionaryFolder();
    const QString ownBase = folder.isEmpty() ? QString() : folder + lang;
    // The first source that applies is final: the suite's own .dic, then Voikko, then the system's
    // Hunspell pair. If the chosen one does not open, the next is not tried and the load fails.
    if (!ownBase.isEmpty() && QFileInfo::exists(ownBase + QStringLiteral(".dic"))) {
        m_mainAffix = ownBase + QStringLiteral(".aff");
        m_main = WSpellingDictionary::openHunspell(m_mainAffix, ownBase + QStringLiteral(".dic"), &error);
    } else if (m_useSystem) {
        const QString voikko = WSpellingDictionary::voikkoLanguage(lang);
        const QString system = WSpellingDictionary::systemDictionary(lang);
        if (!voikko.isEmpty()) {
            // m_mainAffix stays empty here, which is why the custom words of a Voikko dictionary
            // are opened below as a plain word list.
            m_main = WSpellingDictionary::openVoikko(voikko, &error);
        } else if (!system.isEmpty()) {
            m_mainAffix = system + QStringLiteral(".aff");
            m_main = WSpellingDictionary::openHunspell(m_mainAffix, system + QStringLiteral(".dic"), &error);
        } else {
            error = tr("No spelling dictionary is installed for \"%1\".").arg(lang);
        }
    } else {
        error = tr("No spelling dictionary is installed for \"%1\".").arg(lang);
    }
    if (!m_main) {
        m_mainAffix.clear();
        setLastError(error);
        W_TRACER(WLogger::SYSTEM)(WLogger::Warning, "WHunSpeller: %s", qPrintable(error));
        return false;
    }

    const QString custom = customDictionaryPath();
    // This must follow the opening of m_main, whose kind and encoding decide how the custom file
    // is read. A missing file just means no taught words, and a custom dictionary that does not
    // open leaves m_custom null without failing the load.
    if (!custom.isEmpty() && QFileInfo::exists(custom)) {
        if (m_main->kind() == WSpellingDictionary::Hunspell)
            m_custom = WSpellingDictionary::openHunspell(m_mainAffix, custom, &error);
        else
            m_custom = WSpellingDictionary::openWordList(readCustomFile());
    }
    // Words taught while the file could not be written are still known.
    for (const QString& w : m_unsaved)
        m_main->add(w);
    setLastError(QString());
    return true;
}

bool WHunSpeller::checkWord(const QString& word)
{
    settle();
    // With no usable dictionary every word passes, so that a text is not marked wrong from end to
    // end.
    if (!m_main || !m_main->hasCodec())
        return true;
    if (m_main->spell(word))
        return true;
    return m_custom && m_custom->spell(word);
}

void WHunSpeller::suggestions(const QString& word, QStringList& list)
{
    settle();
    list.clear();
    if (!m_main)
        return;
    if (m_main->hasCodec()) {
        auto append = [&list](const QStringList& found) {
            for (const QString& s : found) {
                if (!list.contains(s))
                    list << s;
            }
        };
        // Custom suggestions lead and repeats are dropped: "a", "b" from the custom dictionary and
        // "b", "c" from the main one give "a", "b", "c".
        if (m_custom)
            append(m_custom->suggest(word));
        append(m_main->suggest(word));
    }
    prependExtraSpellSuggestions(word, list);
}

QStringList WHunSpeller::readCustomFile() const
{
    QStringList words;
    if (!m_main || !m_main->hasCodec())
        return words;
    QFile file(customDictionaryPath());
    if (!file.open(QIODevice::ReadOnly))
        return words;
    QTextCodec* codec = WSpellingDictionary::codecFor(m_main->encodingName());
    if (!codec)
        return words;
    QStringList lines = codec->toUnicode(file.readAll()).split(QLatin1Char('\n'));
    // The newline after the last word leaves an empty piece: "2\na\nb\n" splits into "2", "a", "b"
    // and "", which must not become a word.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return words;
    // The count only has to be a positive number; it does not limit the words. A first line of "3"
    // followed by two words yields both, while one that is not a number reads as 0 and yields
    // none.
    const int count = lines.takeFirst().trimmed().toInt();
    if (count <= 0)
        return words;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        words << line;
    }
    return words;
}

void WHunSpeller::customWords(QStringList& list)
{
    settle();
    list.clear();
    if (!m_main)
        return;
    list = readCustomFile();
    bool added = false;
    for (const QString& w : m_unsaved) {
        if (!list.contains(w)) {
            list << w;
            added = true;
        }
    }
    // The file is written sorted, so sorting again is needed only when unsaved words were
    // appended.
    if (added)
        std::sort(list.begin(), list.end());
}

bool WHunSpeller::writeCustomFile(const QStringList& words)
{
    QTextCodec* codec = m_main ? WSpellingDictionary::codecFor(m_main->encodingName()) : nullptr;
    if (!codec) {
        setLastError(tr("The custom dictionary cannot be written in the dictionary's encoding \"%1\".")
                         .arg(QString::fromLatin1(dictionaryEncoding())));
        return false;
    }
    const QString path = customDictionaryPath();
    if (path.isEmpty()) {
        setLastError(tr("There is no folder for the custom dictionary."));
        return false;
    }
    QString text = QString::number(words.size()) + QLatin1Char('\n');
    for (const QString& w : words)
        text += w + QLatin1Char('\n');
    // A complete copy replaces the file only once it is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setLastError(tr("Cannot write the custom dictionary \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    // The result need not be tested here: QSaveFile remembers a failed write and commit() then
    // returns false.
    file.write(codec->fromUnicode(text));
    if (!file.commit()) {
        setLastError(tr("Cannot write the custom dictionary \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool WHunSpeller::addWord(const QString& word)
{
    settle();
    if (!m_main) {
        setLastError(tr("No dictionary is loaded: \"%1\" cannot be added.").arg(word));
        return false;
    }
    // This list includes the unsaved words, so each write tries to save those as well, and a
    // success allows m_unsaved to be cleared.
    QStringList words;
    customWords(words);
    if (words.contains(word))
        return true;
    words << word;
    std::sort(words.begin(), words.end());
    if (!writeCustomFile(words)) {
        // Known for the rest of the session all the same.
        if (!m_unsaved.contains(word))
            m_unsaved << word;
        // No reload follows a failed write, so the word is added straight to the dictionary in
        // use.
        m_main->add(word);
        // Copied first, because the next call replaces the message that writeCustomFile() left.
        const QString why = lastError();
        setLastError(tr("The word \"%1\" is kept until the program ends, but could not be saved. %2").arg(word, why));
        W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WHunSpeller: %s", qPrintable(lastError()));
        return false;
    }
    m_unsaved.clear(); // all of them are in the file now
    initialise(language());
    return true;
}

bool WHunSpeller::removeWord(const QString& word)
{
    settle();
    if (!m_main)
        return false;
    QStringList words;
    customWords(words);
    // A word that is not among the taught ones needs no change, so this counts as success.
    if (!words.contains(word))
        return true;
    words.removeAll(word);
    // An unsaved word is known only through m_main->add(), so it can be taken back even when the
    // write fails. A word from the file stays known in that case, since the old file still holds
    // it.
    const bool wasUnsaved = m_unsaved.removeAll(word) > 0;
    if (!writeCustomFile(words)) {
        if (wasUnsaved)
            m_main->remove(word);
        W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WHunSpeller: %s", qPrintable(lastError()));
        return false;
    }
    m_unsaved.clear();
    initialise(language());
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WHunSpeller.cpp"
