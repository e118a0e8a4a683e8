/*
 * Keeps one shared spelling session that checks and suggests words with a Hunspell dictionary plus
 * the words of a lexicon file on disk. Open teaches the lexicon's words to the dictionary, and the
 * word queries first test m_bOpen, since the dictionary pointer may be null while the session is
 * closed. Adding a word updates both the file and the live dictionary, while removing one rewrites
 * the file and opens the session again. These changes raise one counter shared by all sessions, so
 * a caller can tell that a remembered answer is stale.
 */
#include "CSpeller.h"

#include "CAppEnvironment.h"
#include "CLocalPath.h"
#include "WSpellingDictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Owns the session that Current hands out; being a local static, it is made on first use and not
// at program start.
std::unique_ptr<CSpeller>& currentSpeller()
{
    static std::unique_ptr<CSpeller> speller;
    return speller;
}

// A user lexicon line: the word, a tab and the action it was added with.
QString lexiconWord(const QString& line)
{
    // A line without a tab gives an empty word, which the callers that collect words skip.
    const int tab = line.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : line.left(tab);
}

// One counter for all sessions. It is only ever raised, so a remembered number no longer matches
// after a change.
int& generation()
{
    static int n = 0;
    return n;
}

struct ExtraSpellings {
    QStringList misspellings;
    QList<QStringList> suggestions;
};

ExtraSpellings& extraSpellings()
{
    static ExtraSpellings extra;
    return extra;
}

} // namespace

int CSpeller::Generation()
{
    return generation();
}

// Defined here, where WSpellingDictionary is a complete type: the unique_ptr member could not
// delete a class that is only forward-declared.
CSpeller::CSpeller() = default;
CSpeller::~CSpeller() = default;

// Falls back to the plain joined path when CLocalPath::find gives nothing, so the folder returned
// need not exist. An empty result means that no shared path is set.
QString CSpeller::ToolsFolder()
{
    const QString shared =
        CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString());
    if (shared.isEmpty())
        return QString();
    const QString folder = CLocalPath::toSlashes(shared + QStringLiteral("/Archivos de herramientas"));
    const QString found = CLocalPath::find(folder);
    return found.isEmpty() ? folder : found;
}

QString CSpeller::UserLexiconPath()
{
    const QString tools = ToolsFolder();
    return tools.isEmpty() ? QString() : tools + QStringLiteral("/userdicSp.tlx");
}

void CSpeller::Open()
{
    // Closing first means that each early return below leaves a closed session, and that the
    // counter rises even when opening fails.
    Close();
    m_strUserLex = UserLexiconPath();
    bool lexicon = false;
    if (!m_strUserLex.isEmpty() && QFileInfo(m_strUserLex).isFile()) {
        // Read by everyone; only those who may write the tools folder add
        // words to it.
        lexicon = QFile(m_strUserLex).open(QIODevice::ReadOnly);
    } else if (!m_strUserLex.isEmpty() && QFileInfo(QFileInfo(m_strUserLex).path()).isDir()) {
        // Opening for append creates the missing file. Where that is refused, the session stays
        // closed.
        QFile file(m_strUserLex);
        lexicon = file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    if (!lexicon)
        return;
    const QString base = WSpellingDictionary::systemDictionary(QStringLiteral("Spanish"));
    if (!base.isEmpty())
        m_pDictionary = WSpellingDictionary::openHunspell(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"),
                                                          nullptr);
    // A dictionary without a codec stays in the pointer although the session is closed, so test
    // m_bOpen and not the pointer.
    m_bOpen = m_pDictionary && m_pDictionary->hasCodec();
    if (!m_bOpen)
        return;
    for (const QString& line : readUserLines()) {
        const QString word = lexiconWord(line);
        if (!word.isEmpty())
            m_pDictionary->add(word);
    }
}

void CSpeller::Close()
{
    m_pDictionary.reset();
    m_bOpen = false;
    ++generation();
}

bool CSpeller::CheckWord(const QString& word) const
{
    if (!m_bOpen)
        return false;
    return m_pDictionary->spell(word);
}

QStringList CSpeller::Stems(const QString& word) const
{
    QStringList out;
    if (!m_bOpen)
        return out;
    // Drops the word itself and repeated stems, letter case aside: for "Casa" the stem "casa" is
    // left out.
    for (const QString& stem : m_pDictionary->stems(word))
        if (stem.compare(word, Qt::CaseInsensitive) != 0 && !out.contains(stem, Qt::CaseInsensitive))
            out << stem;
    return out;
}

void CSpeller::Suggest(const QString& word, QStringList& out) const
{
    out.clear();
    if (!m_bOpen)
        return;
    // The old engine chose between phonetic and typing-error suggestions;
    // Hunspell has one method that covers both, so the choice is kept for
    // the options page only.
    CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Phonetic/Typo"), 1);
    const ExtraSpellings& extra = extraSpellings();
    // Goes only as far as the shorter list. Each matching entry adds its suggestions, so a
    // misspelling listed twice gets both sets.
    for (int i = 0; i < extra.misspellings.size() && i < extra.suggestions.size(); ++i) {
        if (extra.misspellings.at(i).compare(word, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& s : extra.suggestions.at(i))
            if (!s.isEmpty() && !out.contains(s))
                out.append(s);
    }
    for (const QString& s : m_pDictionary->suggest(word))
        if (!out.contains(s))
            out.append(s);
}

void CSpeller::SetExtraSpellings(const QStringList& misspellings, const QList<QStringList>& suggestions)
{
    extraSpellings() = {misspellings, suggestions};
    ++generation();
}

QStringList CSpeller::ExtraMisspellings()
{
    return extraSpellings().misspellings;
}

QList<QStringList> CSpeller::ExtraSuggestions()
{
    return extraSpellings().suggestions;
}

void CSpeller::AddToUserLexicon(const QString& word)
{
    // A tab or line feed within the word would make it read back as a different entry.
    if (!m_bOpen || word.isEmpty() || word.contains(QLatin1Char('\t')) || word.contains(QLatin1Char('\n')))
        return;
    QStringList lines = readUserLines();
    for (const QString& line : lines)
        if (lexiconWord(line) == word) {
            // The word is on file already, so it is taught again without a second line. The
            // comparison minds letter case: "Ana" and "ana" are two entries.
            m_pDictionary->add(word);
            ++generation();
            return;
        }
    lines.append(word + QStringLiteral("\ti"));
    // Taught only after the file was written, so that this session and the next run agree on the
    // word.
    if (writeUserWords(lines))
        m_pDictionary->add(word);
    ++generation();
}

QStringList CSpeller::ListUserWords() const
{
    QStringList words;
    if (!m_bOpen)
        return words;
    for (const QString& line : readUserLines()) {
        const QString word = lexiconWord(line);
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

void CSpeller::RemoveUserWord(const QString& word)
{
    if (!m_bOpen)
        return;
    QStringList lines = readUserLines();
    QStringList kept;
    for (const QString& line : lines)
        if (lexiconWord(line) != word)
            kept.append(line);
    // All lines with the word are gone from kept, duplicates too; with no match the file is left
    // untouched.
    if (kept.size() != lines.size())
        writeUserWords(kept);
    // The dictionary cannot forget a word it was taught on its own: the
    // session starts again from the files.
    Open();
}

QStringList CSpeller::readUserLines() const
{
    QFile file(m_strUserLex);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // Empty lines and trailing carriage returns are dropped, so a later rewrite stores plain line
    // feeds.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool CSpeller::writeUserWords(const QStringList& lines) const
{
    // QSaveFile replaces the lexicon only on commit, so a failed write keeps the old words.
    QSaveFile file(m_strUserLex);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines)
        file.write((line + QLatin1Char('\n')).toUtf8());
    return file.commit();
}

// The pointer stays owned here and is deleted by the next SetCurrent, so ask again instead of
// storing it. The call that makes the session also raises the counter, through Open.
CSpeller* CSpeller::Current()
{
    std::unique_ptr<CSpeller>& speller = currentSpeller();
    if (!speller) {
        speller = std::make_unique<CSpeller>();
        speller->Open();
    }
    return speller.get();
}

void CSpeller::SetCurrent(std::unique_ptr<CSpeller> speller)
{
    currentSpeller() = std::move(speller);
    ++generation();
}
