/*
 * Checks, stems and suggests words through Hunspell, libvoikko or a plain set of words, the choice
 * being fixed when a dictionary is opened. The open functions fill in the library handle and the
 * codec, and the word methods then branch on the kind; without a codec they give up at once.
 * Hunspell text passes through the codec in both directions, while Voikko is handed UTF-8
 * directly. Reading ahead works through one process-wide table guarded by a mutex: a preload puts
 * a future there, and openHunspell or discardPreload takes it out and becomes the owner of its
 * handle.
 */
#include "WSpellingDictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextCodec>

#include <hunspell.h>
#include <libvoikko/voikko.h>

#include <future>

namespace {

// Hands out a reference to the one stored path, so setSystemFolder can assign through it and later
// lookups see the new folder.
QString& spellingDictionarySystemFolder()
{
    static QString folder = QStringLiteral("/usr/share/hunspell");
    return folder;
}

// Installed dictionary names to try, best first, for each language name of
// the suite.
const QHash<QString, QStringList>& spellingDictionaryCandidates()
{
    // The order within a list is the order of preference: English_NZ falls back to Australian and
    // then British spelling. A name missing here yields an empty list, and so no system
    // dictionary.
    static const QHash<QString, QStringList> table{
        {QStringLiteral("English_UK"), {QStringLiteral("en_GB")}},
        {QStringLiteral("English_US"), {QStringLiteral("en_US")}},
        {QStringLiteral("English_AU"), {QStringLiteral("en_AU"), QStringLiteral("en_GB")}},
        {QStringLiteral("English_NZ"), {QStringLiteral("en_NZ"), QStringLiteral("en_AU"), QStringLiteral("en_GB")}},
        {QStringLiteral("English_CA"), {QStringLiteral("en_CA"), QStringLiteral("en_US")}},
        {QStringLiteral("English_GENERIC"), {QStringLiteral("en_GB"), QStringLiteral("en_US")}},
        {QStringLiteral("French"), {QStringLiteral("fr_FR"), QStringLiteral("fr")}},
        {QStringLiteral("Spanish"), {QStringLiteral("es_ES"), QStringLiteral("es")}},
        {QStringLiteral("German"), {QStringLiteral("de_DE")}},
        {QStringLiteral("Italian"), {QStringLiteral("it_IT")}},
        {QStringLiteral("Portuguese"), {QStringLiteral("pt_PT")}},
        {QStringLiteral("Brazilian"), {QStringLiteral("pt_BR")}},
        {QStringLiteral("Dutch"), {QStringLiteral("nl_NL"), QStringLiteral("nl")}},
        {QStringLiteral("Swedish"), {QStringLiteral("sv_SE")}},
        {QStringLiteral("Danish"), {QStringLiteral("da_DK")}},
        {QStringLiteral("Norwegian"), {QStringLiteral("nb_NO"), QStringLiteral("no_NO")}},
        {QStringLiteral("Norwegian_NN"), {QStringLiteral("nn_NO")}},
        {QStringLiteral("Polish"), {QStringLiteral("pl_PL")}},
        {QStringLiteral("Czech"), {QStringLiteral("cs_CZ")}},
        {QStringLiteral("Greek"), {QStringLiteral("el_GR")}},
        {QStringLiteral("Hungarian"), {QStringLiteral("hu_HU")}},
        {QStringLiteral("Romanian"), {QStringLiteral("ro_RO")}},
        {QStringLiteral("Turkish"), {QStringLiteral("tr_TR")}},
    };
    return table;
}

} // namespace

WSpellingDictionary::WSpellingDictionary(Kind kind)
    : m_kind(kind)
{
}

WSpellingDictionary::~WSpellingDictionary()
{
    // The handle is untyped, so the kind decides which library frees it. It is null for a word
    // list and for an object dropped before its handle was set.
    if (m_kind == Hunspell && m_handle)
        Hunspell_destroy(static_cast<Hunhandle*>(m_handle));
    if (m_kind == Voikko && m_handle)
        voikkoTerminate(static_cast<VoikkoHandle*>(m_handle));
}

QString WSpellingDictionary::systemFolder()
{
    return spellingDictionarySystemFolder();
}

void WSpellingDictionary::setSystemFolder(const QString& folder)
{
    spellingDictionarySystemFolder() = folder;
}

// Takes the first candidate that has both files, since an affix file without its word list, or the
// reverse, is of no use. With only en_GB installed, English_NZ tries en_NZ and en_AU and then
// returns "/usr/share/hunspell/en_GB" under the default folder.
QString WSpellingDictionary::systemDictionary(const QString& languageName)
{
    const QStringList candidates = spellingDictionaryCandidates().value(languageName);
    for (const QString& name : candidates) {
        const QString base = systemFolder() + QLatin1Char('/') + name;
        if (QFileInfo::exists(base + QStringLiteral(".aff")) && QFileInfo::exists(base + QStringLiteral(".dic")))
            return base;
    }
    return QString();
}

QString WSpellingDictionary::voikkoLanguage(const QString& languageName)
{
    return languageName == QLatin1String("Finnish") ? QStringLiteral("fi") : QString();
}

QTextCodec* WSpellingDictionary::codecFor(const QByteArray& encoding)
{
    QByteArray name = encoding.trimmed();
    if (name.isEmpty())
        return nullptr;
    // Hunspell spells the ISO sets without the first hyphen and names some
    // Windows code pages its own way.
    static const QRegularExpression iso(QStringLiteral("^ISO8859-(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    // "ISO8859-7" becomes "ISO-8859-7" and "microsoft-cp1251" becomes "windows-1251", the prefix
    // cut off being 12 characters long. Other names go to Qt unchanged, and one that Qt does not
    // know gives null.
    const QRegularExpressionMatch m = iso.match(QString::fromLatin1(name));
    if (m.hasMatch())
        name = "ISO-8859-" + m.captured(1).toLatin1();
    else if (name.toLower().startsWith("microsoft-cp"))
        name = "windows-" + name.mid(12);
    return QTextCodec::codecForName(name);
}

namespace {

// Dictionaries being read ahead, by their two files. While reads are held,
// a read asked for is only noted (a deferred future: taking it reads the
// files there and then); releasing starts each noted one on a thread.
struct Preloads {
    // Guards the three members below. It is held for table changes but not while waiting for a
    // read, so a slow dictionary does not block callers asking about another.
    QMutex mutex;
    // Holds every read not yet taken, noted ones included; each key in held is also here, and the
    // two must change together.
    QHash<QString, std::shared_future<Hunhandle*>> pending;
    QHash<QString, std::pair<QByteArray, QByteArray>> held; // noted, not started
    bool holding = false;
    // Frees the dictionaries nobody took, waiting for any read still running. Noted reads are
    // skipped because get() on a deferred future would load the files just to free them again.
    ~Preloads()
    {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (held.contains(it.key()))
                continue;
            if (Hunhandle* h = it.value().get())
                Hunspell_destroy(h);
        }
    }
};

Preloads& preloads()
{
    static Preloads p;
    return p;
}

// Joins the paths as they were given, so the same file spelled differently is a different key.
// Preloading and opening must use identical strings to meet.
QString preloadKey(const QString& affixFile, const QString& dictionaryFile)
{
    return affixFile + QLatin1Char('\n') + dictionaryFile;
}

// The lambda copies both paths because the read may run after the caller has returned. With
// deferred nothing happens until the first get(), which then reads on the calling thread; with
// async the read starts on another thread. The result is null if the library returns no handle.
std::shared_future<Hunhandle*> readHunspell(const QByteArray& aff, const QByteArray& dic, std::launch how)
{
    return std::async(how, [aff, dic] { return Hunspell_create(aff.constData(), dic.constData()); }).share();
}

} // namespace

void WSpellingDictionary::preloadHunspell(const QString& affixFile, const QString& dictionaryFile)
{
    Preloads& p = preloads();
    QMutexLocker lock(&p.mutex);
    const QString key = preloadKey(affixFile, dictionaryFile);
    if (p.pending.contains(key))
        return;
    const QByteArray aff = QFile::encodeName(affixFile);
    const QByteArray dic = QFile::encodeName(dictionaryFile);
    // While holding, the key goes into both tables: pending lets openHunspell find it early, and
    // held keeps the file names that releasePreloads needs to start the read.
    if (p.holding) {
        p.held.insert(key, {aff, dic});
        p.pending.insert(key, readHunspell(aff, dic, std::launch::deferred));
        return;
    }
    p.pending.insert(key, readHunspell(aff, dic, std::launch::async));
}

void WSpellingDictionary::holdPreloads()
{
    Preloads& p = preloads();
    QMutexLocker lock(&p.mutex);
    p.holding = true;
}

void WSpellingDictionary::releasePreloads()
{
    Preloads& p = preloads();
    QMutexLocker lock(&p.mutex);
    p.holding = false;
    // Replaces each deferred future with a running one. A noted read that was opened or discarded
    // meanwhile has already left held, so it is not started a second time.
    for (auto it = p.held.cbegin(); it != p.held.cend(); ++it)
        p.pending.insert(it.key(), readHunspell(it.value().first, it.value().second, std::launch::async));
    // Must be emptied once the reads run, because the destructor and discardPreload treat a key
    // found here as never read and would not free its handle.
    p.held.clear();
}

void WSpellingDictionary::discardPreload(const QString& affixFile, const QString& dictionaryFile)
{
    std::shared_future<Hunhandle*> reading;
    {
        Preloads& p = preloads();
        QMutexLocker lock(&p.mutex);
        const QString key = preloadKey(affixFile, dictionaryFile);
        // Gives an invalid future when the key is unknown, which makes discarding a dictionary
        // that was never preloaded do nothing.
        reading = p.pending.take(key);
        // A read only noted is dropped unread.
        if (p.held.remove(key))
            return;
    }
    // Waits outside the lock. The future has left the table by now, so this is the one place that
    // frees its handle.
    if (reading.valid())
        if (Hunhandle* h = reading.get())
            Hunspell_destroy(h);
}

bool WSpellingDictionary::isPreloading(const QString& affixFile, const QString& dictionaryFile)
{
    Preloads& p = preloads();
    QMutexLocker lock(&p.mutex);
    return p.pending.contains(preloadKey(affixFile, dictionaryFile));
}

std::unique_ptr<WSpellingDictionary> WSpellingDictionary::openHunspell(const QString& affixFile,
                                                                       const QString& dictionaryFile, QString* error)
{
    // Opening each file first lets the error name the one that cannot be read. A failure here
    // returns before the table is touched, so a preload of the pair stays pending.
    for (const QString& file : {affixFile, dictionaryFile}) {
        QFile probe(file);
        if (!probe.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Cannot read the spelling file \"%1\".").arg(file);
            return nullptr;
        }
    }
    std::unique_ptr<WSpellingDictionary> d(new WSpellingDictionary(Hunspell));
    const QByteArray aff = QFile::encodeName(affixFile);
    const QByteArray dic = QFile::encodeName(dictionaryFile);
    Hunhandle* h = nullptr;
    std::shared_future<Hunhandle*> preloaded;
    {
        Preloads& p = preloads();
        QMutexLocker lock(&p.mutex);
        const QString key = preloadKey(affixFile, dictionaryFile);
        // Taking the entry out passes ownership of the handle to this object. Were it left in the
        // table, a second open would share the handle and it would be freed twice.
        preloaded = p.pending.take(key);
        p.held.remove(key); // read here, now
    }
    // Runs with the mutex released: get() waits for a running read, or performs a noted one here.
    // Without a preload the files are read directly.
    if (preloaded.valid())
        h = preloaded.get();
    else
        h = Hunspell_create(aff.constData(), dic.constData());
    if (!h) {
        if (error)
            *error = QStringLiteral("Cannot load the spelling dictionary \"%1\".").arg(dictionaryFile);
        return nullptr;
    }
    d->m_handle = h;
    if (const char* enc = Hunspell_get_dic_encoding(h))
        d->m_encoding = QByteArray(enc);
    // May be null for an encoding Qt cannot convert. The dictionary is still returned, and callers
    // can tell from hasCodec().
    d->m_codec = codecFor(d->m_encoding);
    return d;
}

std::unique_ptr<WSpellingDictionary> WSpellingDictionary::openVoikko(const QString& languageCode, QString* error)
{
    const char* failure = nullptr;
    const QByteArray code = languageCode.toUtf8();
    // The null path leaves libvoikko to its default search places. On failure the handle is null
    // and the message is put in failure.
    VoikkoHandle* h = voikkoInit(&failure, code.constData(), nullptr);
    if (!h) {
        if (error)
            *error = QStringLiteral("No Voikko dictionary for \"%1\": %2")
                         .arg(languageCode, QString::fromUtf8(failure ? failure : "unknown error"));
        return nullptr;
    }
    std::unique_ptr<WSpellingDictionary> d(new WSpellingDictionary(Voikko));
    d->m_handle = h;
    d->m_codec = QTextCodec::codecForName("UTF-8");
    return d;
}

std::unique_ptr<WSpellingDictionary> WSpellingDictionary::openWordList(const QStringList& words)
{
    std::unique_ptr<WSpellingDictionary> d(new WSpellingDictionary(WordList));
    d->m_codec = QTextCodec::codecForName("UTF-8");
    for (const QString& w : words)
        d->m_words.insert(w);
    return d;
}

QByteArray WSpellingDictionary::encode(const QString& word) const
{
    return m_codec ? m_codec->fromUnicode(word) : QByteArray();
}

QString WSpellingDictionary::decode(const char* text) const
{
    return m_codec ? m_codec->toUnicode(text) : QString();
}

bool WSpellingDictionary::spell(const QString& word) const
{
    if (!m_codec)
        return false;
    // Exact, case-sensitive match. For Hunspell this set stays empty, because add() hands its
    // words to the library instead; for Voikko it holds the words added at run time.
    if (m_words.contains(word))
        return true;
    switch (m_kind) {
    case Hunspell: {
        const QByteArray w = encode(word);
        return Hunspell_spell(static_cast<Hunhandle*>(m_handle), w.constData()) != 0;
    }
    case Voikko: {
        const QByteArray w = word.toUtf8();
        // Any other result, an internal error included, counts as misspelt.
        return voikkoSpellCstr(static_cast<VoikkoHandle*>(m_handle), w.constData()) == VOIKKO_SPELL_OK;
    }
    case WordList:
        break;
    }
    return false;
}

QStringList WSpellingDictionary::stems(const QString& word) const
{
    QStringList out;
    if (!m_codec || m_kind != Hunspell)
        return out;
    const QByteArray w = encode(word);
    char** list = nullptr;
    Hunhandle* h = static_cast<Hunhandle*>(m_handle);
    const int n = Hunspell_stem(h, &list, w.constData());
    for (int i = 0; i < n; ++i)
        out << decode(list[i]);
    // The array belongs to the library and is freed with the count it returned; the strings were
    // copied by decode before that.
    if (list)
        Hunspell_free_list(h, &list, n);
    return out;
}

QStringList WSpellingDictionary::suggest(const QString& word) const
{
    QStringList out;
    if (!m_codec)
        return out;
    switch (m_kind) {
    case Hunspell: {
        const QByteArray w = encode(word);
        char** list = nullptr;
        Hunhandle* h = static_cast<Hunhandle*>(m_handle);
        const int n = Hunspell_suggest(h, &list, w.constData());
        for (int i = 0; i < n; ++i)
            out << decode(list[i]);
        if (list)
            Hunspell_free_list(h, &list, n);
        break;
    }
    case Voikko: {
        const QByteArray w = word.toUtf8();
        char** list = voikkoSuggestCstr(static_cast<VoikkoHandle*>(m_handle), w.constData());
        // Voikko returns no count: the array ends with a null pointer, and the list itself is null
        // when there is nothing to suggest.
        for (char** p = list; p && *p; ++p)
            out << QString::fromUtf8(*p);
        if (list)
            voikkoFreeCstrArray(list);
        break;
    }
    case WordList:
        break;
    }
    return out;
}

bool WSpellingDictionary::add(const QString& word)
{
    if (!m_codec || word.isEmpty())
        return false;
    // Hunspell keeps added words in its own loaded tables, where 0 means success. The other kinds
    // use m_words, and adding a word already there still returns true.
    if (m_kind == Hunspell) {
        const QByteArray w = encode(word);
        return Hunspell_add(static_cast<Hunhandle*>(m_handle), w.constData()) == 0;
    }
    m_words.insert(word);
    return true;
}

bool WSpellingDictionary::remove(const QString& word)
{
    if (!m_codec)
        return false;
    if (m_kind == Hunspell) {
        const QByteArray w = encode(word);
        return Hunspell_remove(static_cast<Hunhandle*>(m_handle), w.constData()) == 0;
    }
    // True when the word was in the set.
    return m_words.remove(word);
}
