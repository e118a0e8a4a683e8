/*
 * Cuts Finnish text into tokens with libvoikko and translates each analysis of a word into a sense
 * text. tokens walks the text once: every analysis is spelt as a lemma with tags in angle brackets
 * and passed to the tag map, and the first sense left after reordering becomes the chosen one. One
 * Voikko handle, opened by load and closed by the destructor, serves all calls under a mutex, so
 * load must have succeeded before tokens is used.
 */
#include "WKitVoikkoAnalyser.h"

#include "WKitTagMap.h"

#include <libvoikko/voikko.h>

#include <vector>

namespace {

QString fromWide(const wchar_t* s)
{
    // Voikko returns null for an attribute that an analysis lacks; as an empty string it simply
    // adds no tag.
    return s ? QString::fromWCharArray(s) : QString();
}

// The base form of a compound with "#" between its members, from Voikko's
// word bases ("+koira(koira)+talo(talo)"), when the members' bases spell the
// base form; otherwise the base form as it is.
QString compoundBase(const QString& base, const QString& wordBases)
{
    QStringList members;
    for (const QString& part : wordBases.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const qsizetype open = part.indexOf(QLatin1Char('('));
        const qsizetype close = part.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close <= open)
            return base;
        members.append(part.mid(open + 1, close - open - 1));
    }
    // Members that do not add up to the base form are not used, as joining them would change the
    // lemma. "koira" and "talo" spell "koiratalo", which becomes "koira#talo"; a word with a
    // single member keeps its base form.
    if (members.size() < 2 || members.join(QString()).compare(base, Qt::CaseInsensitive) != 0)
        return base;
    return members.join(QLatin1Char('#'));
}

} // namespace

WKitVoikkoAnalyser::WKitVoikkoAnalyser() = default;

WKitVoikkoAnalyser::~WKitVoikkoAnalyser()
{
    if (m_handle)
        voikkoTerminate(m_handle);
}

bool WKitVoikkoAnalyser::load(QString* error)
{
    const char* message = nullptr;
    m_handle = voikkoInit(&message, "fi", nullptr);
    if (!m_handle) {
        *error = QStringLiteral("The Finnish analyser cannot start: %1")
                     .arg(message ? QString::fromUtf8(message) : QStringLiteral("no dictionary"));
        return false;
    }
    return true;
}

QList<WKitToken> WKitVoikkoAnalyser::tokens(const QString& text, const WKitTagMap& map, bool analyse) const
{
    // The lock is held for the whole text, since both the tokenizer and the analyser work on the
    // shared handle.
    QMutexLocker lock(&m_mutex);
    QList<WKitToken> out;
    const std::wstring wide = text.toStdWString();
    // Offsets are counted in UTF-16 units, Voikko counts code points.
    std::vector<int> utf16(wide.size() + 1, 0);
    // utf16[i] is the UTF-16 offset at which wide character i starts, and the extra last entry is
    // the end of the text. For an emoji followed by "a", with 32-bit wchar_t, the table is 0, 2,
    // 3, so the "a" gets offset 2 and length 1.
    for (size_t i = 0, u = 0; i < wide.size(); ++i) {
        utf16[i] = int(u);
        u += wide[i] > 0xFFFF ? 2 : 1;
        utf16[i + 1] = int(u);
    }
    size_t pos = 0;
    while (pos < wide.size()) {
        size_t length = 0;
        const voikko_token_type type = voikkoNextTokenUcs4(m_handle, wide.c_str() + pos, wide.size() - pos, &length);
        // A token of length zero would leave pos where it is and the loop would never end; the
        // tokens found so far are returned.
        if (type == TOKEN_NONE || length == 0)
            break;
        if (type != TOKEN_WHITESPACE) {
            WKitToken t;
            t.offset = utf16[pos];
            t.length = utf16[pos + length] - utf16[pos];
            t.text = text.mid(t.offset, t.length);
            if (analyse && type == TOKEN_WORD) {
                // The analyser expects a string ended by a null character, which a word in the
                // middle of wide does not have, hence the copy.
                const std::wstring word = wide.substr(pos, length);
                voikko_mor_analysis** list = voikkoAnalyzeWordUcs4(m_handle, word.c_str());
                // A word that is itself an adverb, conjunction or adposition
                // ("juuri", just; "silloin", then) is read so before an
                // inflected form of another word spelt like it ("juuria",
                // to root; "silta", a bridge): Voikko gives no order of use.
                QStringList uninflected;
                const QString lowerWord = t.text.toLower();
                for (voikko_mor_analysis** a = list; a && *a; ++a) {
                    QString reading = compoundBase(fromWide(voikko_mor_analysis_value_ucs4(*a, "BASEFORM")),
                                                   fromWide(voikko_mor_analysis_value_ucs4(*a, "WORDBASES")));
                    // CLASS stands first because WKitTagMap::tagFor falls back to the first tag
                    // when no rule matches.
                    for (const char* key : {"CLASS", "NUMBER", "SIJAMUOTO", "MOOD", "TENSE", "PERSON", "COMPARISON"}) {
                        const QString v = fromWide(voikko_mor_analysis_value_ucs4(*a, key));
                        if (!v.isEmpty())
                            reading += QLatin1Char('<') + v + QLatin1Char('>');
                    }
                    // Values that alone would be ambiguous carry their key:
                    // number with person ("singular_1"), the possessive
                    // suffix, the participle and the question clitic.
                    const QString number = fromWide(voikko_mor_analysis_value_ucs4(*a, "NUMBER"));
                    const QString person = fromWide(voikko_mor_analysis_value_ucs4(*a, "PERSON"));
                    if (!number.isEmpty() && !person.isEmpty())
                        reading += QLatin1Char('<') + number + QLatin1Char('_') + person + QLatin1Char('>');
                    // The key goes in front in lower case, so a POSSESSIVE value of "1s" gives
                    // "<possessive_1s>".
                    for (const char* key : {"POSSESSIVE", "PARTICIPLE"}) {
                        const QString v = fromWide(voikko_mor_analysis_value_ucs4(*a, key));
                        if (!v.isEmpty())
                            reading += QLatin1Char('<') + QString::fromLatin1(key).toLower()
                                + QLatin1Char('_') + v + QLatin1Char('>');
                    }
                    if (fromWide(voikko_mor_analysis_value_ucs4(*a, "KYSYMYSLIITE")) == QLatin1String("true"))
                        reading += QStringLiteral("<kysymysliite>");
                    const QString sense = map.senseText(reading, t.text);
                    if (!sense.isEmpty()) {
                        t.senses.append(sense);
                        const QString cls = fromWide(voikko_mor_analysis_value_ucs4(*a, "CLASS"));
                        // Compared with the plain BASEFORM, not the lemma in reading, which may
                        // hold "#" between the members of a compound.
                        const QString base = fromWide(voikko_mor_analysis_value_ucs4(*a, "BASEFORM")).toLower();
                        if (base == lowerWord
                            && (cls == QLatin1String("seikkasana") || cls == QLatin1String("sidesana")
                                || cls == QLatin1String("suhdesana")))
                            uninflected.append(sense);
                    }
                }
                // Freed only after the last value has been read from the analyses; the senses kept
                // are copies.
                if (list)
                    voikko_free_mor_analysis(list);
                // Nothing moves when an uninflected sense already leads. Otherwise those senses go
                // to the front and the rest keep their order: A, B, C with C uninflected becomes
                // C, A, B.
                if (!uninflected.isEmpty() && !uninflected.contains(t.senses.constFirst())) {
                    QStringList ordered = uninflected;
                    for (const QString& sense : std::as_const(t.senses))
                        if (!uninflected.contains(sense))
                            ordered.append(sense);
                    t.senses = ordered;
                }
                // Different analyses can translate to the same sense. The first of each is kept,
                // so the order just made still decides which one is chosen; a word without senses
                // has none chosen.
                t.senses.removeDuplicates();
                if (!t.senses.isEmpty())
                    t.chosen.append(t.senses.constFirst());
            } else if (analyse) {
                t.senses.append(map.punctuationSense(t.text));
                t.chosen = t.senses;
            }
            out.append(t);
        }
        // Whitespace yields no token but is stepped over here too, so pos stays in line with the
        // utf16 table.
        pos += length;
    }
    return out;
}
