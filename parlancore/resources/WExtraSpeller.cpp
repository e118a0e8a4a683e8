/*
 * Keeps a list of extra words with preferred suggestions beside the dictionaries of a speller, and
 * swaps it whenever the language changes. The language name selects a file, which is parsed into
 * two parallel lists: entry i of the suggestions belongs to word i, so code that edits one through
 * the accessors must edit the other in step. Saving writes both back to the same path, and lookups
 * only read them.
 */
#include "WExtraSpeller.h"

#include "WDirectoryProvider.h"
#include "parlancore.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextCodec>

namespace {

// The lists come from Windows machines in their 8-bit code page; a file
// that is valid UTF-8 is read as such.
QString extraSpellerDecode(const QByteArray& bytes)
{
    // Text with accents in an 8-bit code page is rarely valid UTF-8: the single byte 0xE9 (é)
    // before a plain letter is an error, and the whole file is then read again as windows-1252.
    // The error state is known only after decoding. Plain ASCII comes out the same either way.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    if (QTextCodec* cp1252 = QTextCodec::codecForName("windows-1252"))
        return cp1252->toUnicode(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

WExtraSpeller::WExtraSpeller(QObject* parent)
    : WSpeller(parent)
{
}

WExtraSpeller::~WExtraSpeller() = default;

QString WExtraSpeller::extraSpellFileName(const QString& languageName)
{
    // Four of the English variants share one file, so a list saved under one of them is also the
    // list of the other three.
    static const QHash<QString, QString> files{
        {QStringLiteral("English_UK"), QStringLiteral("ExtraSpell.txt")},
        {QStringLiteral("English_AU"), QStringLiteral("ExtraSpell.txt")},
        {QStringLiteral("English_NZ"), QStringLiteral("ExtraSpell.txt")},
        {QStringLiteral("English_CA"), QStringLiteral("ExtraSpell.txt")},
        {QStringLiteral("English_US"), QStringLiteral("ExtraSpellUS.txt")},
        {QStringLiteral("Swedish"), QStringLiteral("ExtraSpellSw.txt")},
        {QStringLiteral("Danish"), QStringLiteral("ExtraSpellDa.txt")},
        {QStringLiteral("Dutch"), QStringLiteral("ExtraSpellDu.txt")},
        {QStringLiteral("Finnish"), QStringLiteral("ExtraSpellFi.txt")},
        {QStringLiteral("German"), QStringLiteral("ExtraSpellGe.txt")},
        {QStringLiteral("Portuguese"), QStringLiteral("ExtraSpellPo.txt")},
        {QStringLiteral("Brazilian"), QStringLiteral("ExtraSpellBr.txt")},
        {QStringLiteral("Norwegian"), QStringLiteral("ExtraSpellBok.txt")},
        {QStringLiteral("Spanish"), QStringLiteral("ExtraSpellSp.txt")},
        {QStringLiteral("French"), QStringLiteral("ExtraSpellFr.txt")},
        {QStringLiteral("Polish"), QStringLiteral("ExtraSpellPl.txt")},
        {QStringLiteral("Czech"), QStringLiteral("ExtraSpellCz.txt")},
        {QStringLiteral("Italian"), QStringLiteral("ExtraSpellIt.txt")},
        {QStringLiteral("Greek"), QStringLiteral("ExtraSpellGr.txt")},
        {QStringLiteral("Romanian"), QStringLiteral("ExtraSpellRo.txt")}};
    return files.value(languageName);
}

QString WExtraSpeller::extraSpellFolder() const
{
    if (!m_extraFolder.isEmpty())
        return m_extraFolder;
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        return parlancore::pcl->directoryProvider()->path(WDir::SharedInterfaceTemplates);
    return QString();
}

QString WExtraSpeller::extraSpellPath() const
{
    const QString name = extraSpellFileName(m_language);
    const QString folder = extraSpellFolder();
    if (name.isEmpty() || folder.isEmpty())
        return QString();
    // Joined as they are, so the folder has to bring its own trailing slash.
    return folder + name;
}

void WExtraSpeller::changeLanguage(const QString& languageName)
{
    unloadDictionaries();
    // Set before the loading calls, since loadExtraSpell() finds its file through m_language. Its
    // result is not needed: a language without a list simply has empty ones.
    m_language = languageName;
    loadDictionaries();
    loadExtraSpell();
}

bool WExtraSpeller::loadExtraSpell()
{
    // Cleared before anything can fail, so that the words of the previous language never linger.
    // Changes not yet saved are lost here.
    m_extraSpell.clear();
    m_extraSuggest.clear();
    const QString path = extraSpellPath();
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = extraSpellerDecode(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file that ends in a newline splits into one empty piece too many, which would become an
    // empty word.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int comma = int(line.indexOf(QLatin1Char(',')));
        // "teh,the,ten" gives the word "teh" with the suggestions "the" and "ten". A line without
        // a comma becomes a word that suggests itself, and is saved as "word,word", which loads as
        // the same entry.
        if (comma < 0) {
            m_extraSpell << line;
            m_extraSuggest << QStringList{line};
        } else {
            m_extraSpell << line.left(comma);
            m_extraSuggest << line.mid(comma + 1).split(QLatin1Char(','));
        }
    }
    return true;
}

bool WExtraSpeller::saveExtraSpell() const
{
    const QString path = extraSpellPath();
    if (path.isEmpty())
        return false;
    // QSaveFile replaces the old list only in commit(), which also reports an earlier write error,
    // so a failed save leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (int i = 0; i < m_extraSpell.size(); ++i) {
        QStringList trimmed;
        for (const QString& s : m_extraSuggest.value(i))
            trimmed << s.trimmed();
        text += m_extraSpell.at(i).trimmed() + QLatin1Char(',') + trimmed.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    file.write(text.toLocal8Bit());
    return file.commit();
}

void WExtraSpeller::prependExtraSpellSuggestions(const QString& word, QStringList& list) const
{
    if (m_extraSpell.isEmpty())
        return;
    const QString lower = word.toLower();
    for (int i = 0; i < m_extraSpell.size(); ++i) {
        if (m_extraSpell.at(i).toLower() != lower)
            continue;
        const QStringList suggestions = m_extraSuggest.value(i);
        // Walked backwards, because each prepend pushes the earlier ones down. With "the" and
        // "ten" for "teh", the list "ten", "tea" becomes "the", "ten", "tea". Removal comes first,
        // or it would take out the entry just added. When several entries match, the last one ends
        // up in front.
        for (int k = int(suggestions.size()) - 1; k >= 0; --k) {
            list.removeAll(suggestions.at(k));
            list.prepend(suggestions.at(k));
        }
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WExtraSpeller.cpp"
