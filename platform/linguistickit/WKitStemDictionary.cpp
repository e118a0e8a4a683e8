/*
 * Turns an inflected form into a headword by asking Hunspell for its stems and keeping the first
 * one that fits the word class. A lookup runs from lemmaFor through stems, which tries the cache,
 * then opens the dictionary if need be, and ends in chooseLemma, which works on the given stems
 * alone. The dictionary path must be set before the first lookup, because the files are opened
 * once and later changes of path do not reach them.
 */
#include "WKitStemDictionary.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell/hunspell.hxx>

namespace {

bool endsWithAny(const QString& word, std::initializer_list<const char16_t*> endings)
{
    for (const char16_t* e : endings) {
        if (word.endsWith(QString::fromUtf16(e)))
            return true;
    }
    return false;
}

// Whether a stem has the shape of a lemma of the class: the dictionary
// gives every stem its rules reach, of any class ("lepší" is better and
// to improve), and says nothing of which is which.
bool suitsClass(const QString& stem, const QString& upos)
{
    const QString lower = stem.toLower();
    if (upos == QLatin1String("VERB") || upos == QLatin1String("AUX"))
        return endsWithAny(lower, {u"t", u"ci"});
    if (upos == QLatin1String("ADJ"))
        return endsWithAny(lower, {u"ý", u"í"});
    if (upos == QLatin1String("NOUN"))
        return !endsWithAny(lower, {u"ý"}) && stem.at(0).isLower();
    if (upos == QLatin1String("PROPN"))
        return stem.at(0).isUpper();
    return false;
}

} // namespace

// Constructor and destructor are defined here, not in the header, because the unique_ptr member
// needs the full Hunspell type, which the header only declares.
WKitStemDictionary::WKitStemDictionary() = default;
WKitStemDictionary::~WKitStemDictionary() = default;

void WKitStemDictionary::setDictionary(const QString& dictionary)
{
    m_dictionary = dictionary;
}

bool WKitStemDictionary::open() const
{
    // The files are looked for once, however many threads ask: a missing dictionary is warned
    // about a single time, and installing it later has no effect on this object.
    std::call_once(m_opened, [this] {
        const QString aff = m_dictionary + QStringLiteral(".aff");
        const QString dic = m_dictionary + QStringLiteral(".dic");
        if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic)) {
            qWarning("The dictionary \"%s\" is not installed: words the tagger never saw keep their guessed lemmas.",
                     qPrintable(dic));
            return;
        }
        m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    });
    return m_hunspell != nullptr;
}

QStringList WKitStemDictionary::stems(const QString& form) const
{
    if (!isSet() || form.isEmpty())
        return {};
    QStringList out;
    if (m_stems.find(form, out))
        return out;
    if (!open())
        return {};
    std::vector<std::string> found;
    {
        QMutexLocker lock(&m_mutex);
        found = m_hunspell->stem(form.toStdString());
    }
    for (const std::string& s : found) {
        const QString stem = QString::fromStdString(s);
        if (!stem.isEmpty() && !out.contains(stem))
            out.append(stem);
    }
    // An empty list is stored too, so a form unknown to the dictionary does not take the Hunspell
    // lock again while it stays cached.
    m_stems.insert(form, out);
    return out;
}

bool WKitStemDictionary::chooseLemma(const QString& form, const QString& upos, const QStringList& stems,
                                     QString* lemma, bool* negated)
{
    *negated = false;
    const QString lower = form.toLower();
    const bool verb = upos == QLatin1String("VERB") || upos == QLatin1String("AUX");
    for (const QString& stem : stems) {
        if (stem.isEmpty() || !suitsClass(stem, upos))
            continue;
        const QString plain = stem.toLower();
        // "ne-" negates and "nej-" makes a superlative: the stem is what
        // follows them ("nedělal", "dělat"; but "nesl" is a form of "nést").
        const auto follows = [&](qsizetype at) {
            return lower.size() > at + 1 && plain.size() > 1 && !plain.startsWith(QLatin1String("ne"))
                && QStringView(lower).mid(at).startsWith(QStringView(plain).left(2));
        };
        // "nej" is tested first because it also begins with "ne". A verb whose stem starts with
        // "j" still counts as negated: for "nejezdil" and "jezdit", what follows "nej" is "ezdil",
        // which does not start with "je", but what follows "ne" does.
        const bool superlative = lower.startsWith(QLatin1String("nej")) && follows(3);
        const bool prefixed = superlative || (lower.startsWith(QLatin1String("ne")) && follows(2));
        if (prefixed && (!verb || superlative))
            continue;
        *lemma = upos == QLatin1String("PROPN") ? stem : plain;
        *negated = prefixed;
        return true;
    }
    return false;
}

bool WKitStemDictionary::lemmaFor(const QString& form, const QString& upos, QString* lemma, bool* negated) const
{
    *negated = false;
    // Other classes leave before stems is called, so they never cause the dictionary to be read.
    // On false, *lemma is left untouched.
    if (upos != QLatin1String("NOUN") && upos != QLatin1String("VERB") && upos != QLatin1String("AUX")
        && upos != QLatin1String("ADJ") && upos != QLatin1String("PROPN"))
        return false;
    return chooseLemma(form, upos, stems(form), lemma, negated);
}
