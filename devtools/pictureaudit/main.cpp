// pictureaudit: shows, word by word in context, the pictures a reader of
// symbolised text would see, so that a person can judge them.
//
//   pictureaudit --language NAME --treebank FILE.conllu --seed N --pictured K
//                [--sdb FOLDER] [--output FILE.tsv]
//   pictureaudit --summary FILE.tsv [FILE.tsv ...]
//   pictureaudit --language NAME --word WORD [--word WORD ...] [--sdb FOLDER]
//
// The first form draws the content words (nouns, verbs, adjectives, adverbs,
// by the treebank's gold classes) of the treebank in an order given by the
// seed, symbolises each one's sentence through the shipped database of NAME
// (English_UK, Spanish ...), and writes one TSV row per drawn word until K of
// them have a picture: the sentence, the word with its gold lemma and class,
// the word map that covers it, the picture shown (the file name of the
// chosen concept's main picture, or "-"), the concept's word and the other
// words of the database that share the concept, and the alternatives the
// word offers. The "judgement" column is left for the person judging:
// "right", "acceptable" (a generic or related picture a reader still
// understands), "wrong sense" or "wrong word". Words without a picture are
// written too, judged "-", so that the sample also says how many words go
// without one.
//
// The third form lists the database's concepts of each word with their
// weights and pictures, in the order the symboliser meets them.
//
// The second form counts the judgements of judged files: per file the words
// drawn, those with a picture, the judgements, and the share of wrong sense
// plus wrong word among the judged pictures.
//
// Judge only development treebanks, and never tune rules to their sentences.

#include "WTreebankSample.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabase.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTextStream>

namespace {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

const QStringList kColumns = {
    QStringLiteral("n"),        QStringLiteral("sent_id"),       QStringLiteral("word"),
    QStringLiteral("lemma"),    QStringLiteral("upos"),          QStringLiteral("map"),
    QStringLiteral("class"),    QStringLiteral("picture"),       QStringLiteral("code"),       QStringLiteral("concept"),
    QStringLiteral("concept_words"), QStringLiteral("alternatives"), QStringLiteral("judgement"),
    QStringLiteral("note"),     QStringLiteral("sentence")};

bool languageNamed(const QString& name, WCml::Language* language)
{
    for (int l = 0; l <= 40; ++l) {
        const auto candidate = static_cast<WCml::Language>(l);
        if (WCml::languageString(candidate).compare(name, Qt::CaseInsensitive) == 0) {
            *language = candidate;
            return true;
        }
    }
    return false;
}

QString field(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// A word map as the reader sees it: the maps of a sentence in order, an
// alternative list standing for its preferred alternative's maps.
struct Place {
    const WCmlCMap* map = nullptr;
    const WCmlAltList* list = nullptr; // the list it is the preferred reading of
    int start = -1;
    int end = -1;
};

QList<Place> placesOf(const WCml& cml, const QString& text)
{
    QList<Place> places;
    for (const WCmlBodyElement* element : cml.body().elements()) {
        const auto* cp = dynamic_cast<const WCmlCP*>(element);
        if (!cp)
            continue;
        for (const WCmlCS* sentence : cp->sentences())
            for (const WCmlContentElement* e : sentence->elements()) {
                if (const auto* map = dynamic_cast<const WCmlCMap*>(e)) {
                    places.append({map, nullptr});
                } else if (const auto* list = dynamic_cast<const WCmlAltList*>(e)) {
                    if (const WCmlCAlt* alt = list->preferredAlternative())
                        for (const WCmlContentElement* inner : alt->elements())
                            if (const auto* map = dynamic_cast<const WCmlCMap*>(inner))
                                places.append({map, list});
                }
            }
    }
    int from = 0;
    for (Place& p : places) {
        const QString t = p.map->text();
        if (t.isEmpty())
            continue;
        const int at = int(text.indexOf(t, from));
        if (at < 0)
            continue;
        p.start = at;
        p.end = at + int(t.size());
        from = p.end;
    }
    return places;
}

class Pictures
{
public:
    explicit Pictures(QSharedPointer<const WSymbolDatabase> db) : m_db(std::move(db)) {}

    // The file name of the code's main picture, without the set's marker
    // and the extension; empty when the concept has none.
    QString pictureOf(const QString& code) const
    {
        if (code.isEmpty())
            return QString();
        WCmlCC cc;
        cc.setConceptCode(code);
        const WCmlSymbol symbol =
            m_db->cmlCCToSymbol(cc, WConcept::Pelpavix, nullptr, WSymboliserQualifierOptions());
        QString path = symbol.main();
        path.remove(QStringLiteral("$(PelPics)/"));
        if (path.endsWith(QLatin1String(".svg")))
            path.chop(4);
        return path;
    }

    // The words the database gives the code, commonest first, at most eight.
    QString wordsOf(const QString& code) const
    {
        QStringList words;
        for (int i : m_db->codeIndexValues(code)) {
            if (i < 0 || i >= m_db->concepts().size())
                continue;
            const QString w = m_db->concepts().at(i).word();
            if (!words.contains(w))
                words.append(w);
        }
        std::sort(words.begin(), words.end());
        if (words.size() > 8) {
            const qsizetype more = words.size() - 8;
            words = words.mid(0, 8);
            words.append(QStringLiteral("+%1").arg(more));
        }
        return words.join(QStringLiteral(", "));
    }

private:
    QSharedPointer<const WSymbolDatabase> m_db;
};

QString firstCode(const WCmlCMap* map)
{
    return map && !map->concepts().isEmpty() ? map->concepts().first().conceptCode() : QString();
}

// Every other reading offered for the word: the map's further concepts and
// the other alternatives' maps that hold the word's surface token.
QString alternativesOf(const Place& place, const QString& surface, const Pictures& pictures)
{
    QStringList out;
    const auto describe = [&](const QString& text, const WCmlCC* cc) {
        const QString picture = pictures.pictureOf(cc->conceptCode());
        out.append(QStringLiteral("%1 %2 %3 [%4]")
                       .arg(text, cc->conceptCode().left(2), picture.isEmpty() ? QStringLiteral("-") : picture,
                            cc->baseWord()));
    };
    const auto& ccs = place.map->concepts();
    for (int i = 1; i < ccs.size(); ++i)
        describe(place.map->text(), &ccs.at(i));
    if (place.list) {
        const int preferred = place.list->preferredAlternativeIndex();
        for (int a = 0; a < place.list->alternatives().size(); ++a) {
            if (a == preferred)
                continue;
            for (const WCmlContentElement* inner : place.list->alternatives().at(a).elements()) {
                const auto* map = dynamic_cast<const WCmlCMap*>(inner);
                if (!map || !map->text().contains(surface) || map->concepts().isEmpty())
                    continue;
                describe(map->text(), &map->concepts().first());
            }
        }
    }
    out.removeDuplicates();
    return out.join(QStringLiteral(" | "));
}

int audit(const QString& languageName, const QString& treebank, quint64 seed, int wanted, const QString& sdbFolder,
          const QString& outputPath)
{
    WCml::Language language = WCml::UNKNOWN;
    if (!languageNamed(languageName, &language)) {
        err() << "pictureaudit: no language is named " << languageName << Qt::endl;
        return 2;
    }
    WTreebankSample sample;
    QString error;
    if (!sample.read(treebank, &error)) {
        err() << "pictureaudit: " << error << Qt::endl;
        return 1;
    }
    WSdbSymboliser symboliser;
    symboliser.databaseManager()->setDatabaseFolder(sdbFolder);
    const QSharedPointer<const WSymbolDatabase> db = symboliser.databaseManager()->masterDatabase(language);
    if (!db || db->conceptCount() == 0) {
        err() << "pictureaudit: no concepts for " << languageName << " in " << sdbFolder << Qt::endl;
        return 1;
    }
    if (!symboliser.initialize()) {
        err() << "pictureaudit: the symboliser could not open the linguistic kit" << Qt::endl;
        return 1;
    }
    const Pictures pictures(db);

    QFile outFile;
    QTextStream out(stdout);
    if (!outputPath.isEmpty()) {
        outFile.setFileName(outputPath);
        if (!outFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            err() << "pictureaudit: cannot write " << outputPath << Qt::endl;
            return 1;
        }
        out.setDevice(&outFile);
    }
    out.setEncoding(QStringConverter::Utf8);
    out << "# pictureaudit --language " << languageName << " --seed " << seed << " --pictured " << wanted << '\n';
    out << kColumns.join(QLatin1Char('\t')) << '\n';

    WSymboliserParseOptions parse;
    parse.setLanguage(language);
    QHash<int, WCml> symbolised;
    int drawn = 0, pictured = 0;
    for (const WTreebankSample::Pick& pick : sample.shuffledContentWords(seed)) {
        if (pictured >= wanted)
            break;
        const WTreebankSample::Sentence& sentence = sample.sentences().at(pick.sentence);
        const WTreebankSample::Word& word = sentence.words.at(pick.word);
        const QPair<int, int> span = sentence.surfaceSpans.value(word.surface, {-1, -1});
        if (span.first < 0)
            continue;
        if (!symbolised.contains(pick.sentence)) {
            WCml cml;
            if (!symboliser.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), sentence.text,
                                      cml, error)) {
                err() << "pictureaudit: " << sentence.id << ": " << error << Qt::endl;
                cml = WCml();
            }
            symbolised.insert(pick.sentence, cml);
        }
        // The places point into the symbolised sentence: keep it, not a copy.
        const WCml& cml = *symbolised.find(pick.sentence);
        const QList<Place> places = placesOf(cml, sentence.text);
        const Place* place = nullptr;
        for (const Place& p : places)
            if (p.start >= 0 && p.start < span.second && span.first < p.end) {
                place = &p;
                break;
            }
        ++drawn;
        const QString code = place ? firstCode(place->map) : QString();
        const QString picture = pictures.pictureOf(code);
        if (!picture.isEmpty())
            ++pictured;
        const WCmlCC* cc = place && !place->map->concepts().isEmpty() ? &place->map->concepts().first() : nullptr;
        const QStringList row = {
            QString::number(drawn),
            sentence.id,
            word.form,
            word.lemma,
            word.upos,
            place ? place->map->text() : QString(),
            code.left(2),
            picture.isEmpty() ? QStringLiteral("-") : picture,
            code,
            cc ? cc->baseWord() : QString(),
            code.isEmpty() ? QString() : pictures.wordsOf(code),
            place ? alternativesOf(*place, sentence.surfaces.value(word.surface), pictures) : QString(),
            picture.isEmpty() ? QStringLiteral("-") : QString(),
            QString(),
            sentence.text};
        QStringList cleaned;
        for (const QString& f : row)
            cleaned.append(field(f));
        out << cleaned.join(QLatin1Char('\t')) << '\n';
    }
    out.flush();
    err() << "pictureaudit: " << languageName << ": " << drawn << " content words drawn, " << pictured
          << " with a picture" << Qt::endl;
    if (pictured < wanted)
        err() << "pictureaudit: the treebank ran out before " << wanted << " pictured words" << Qt::endl;
    return 0;
}

// The database's concepts of each word, in the order the symboliser meets
// them: code, weight and main picture.
int lookUp(const QString& languageName, const QStringList& words, const QString& sdbFolder)
{
    WCml::Language language = WCml::UNKNOWN;
    if (!languageNamed(languageName, &language)) {
        err() << "pictureaudit: no language is named " << languageName << Qt::endl;
        return 2;
    }
    WSymbolDatabaseManager manager;
    manager.setDatabaseFolder(sdbFolder);
    const QSharedPointer<const WSymbolDatabase> db = manager.masterDatabase(language);
    const Pictures pictures(db);
    QTextStream out(stdout);
    for (const QString& word : words) {
        const WConceptList concepts = db->conceptsFromWord(word);
        out << word << ": " << concepts.size() << " concepts\n";
        for (const WConcept& c : concepts) {
            const QString picture = pictures.pictureOf(c.conceptCode());
            out << "  " << c.conceptCode() << '\t' << c.weight() << '\t'
                << (picture.isEmpty() ? QStringLiteral("-") : picture) << '\n';
        }
    }
    return 0;
}

int summary(const QStringList& files)
{
    QTextStream out(stdout);
    out << "file\tdrawn\tpictured\tjudged\tright\tacceptable\twrong sense\twrong word\twrong share\n";
    int status = 0;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            err() << "pictureaudit: cannot read " << path << Qt::endl;
            status = 1;
            continue;
        }
        QTextStream in(&file);
        in.setEncoding(QStringConverter::Utf8);
        int judgementColumn = -1, pictureColumn = -1;
        int drawn = 0, pictured = 0;
        QMap<QString, int> counts;
        QStringList unknown;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
                continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            if (judgementColumn < 0) {
                judgementColumn = int(f.indexOf(QStringLiteral("judgement")));
                pictureColumn = int(f.indexOf(QStringLiteral("picture")));
                if (judgementColumn < 0 || pictureColumn < 0) {
                    err() << "pictureaudit: " << path << " has no judgement or picture column" << Qt::endl;
                    status = 1;
                    break;
                }
                continue;
            }
            ++drawn;
            if (f.value(pictureColumn) == QLatin1String("-"))
                continue;
            ++pictured;
            const QString j = f.value(judgementColumn).trimmed();
            static const QSet<QString> known = {QStringLiteral("right"), QStringLiteral("acceptable"),
                                                QStringLiteral("wrong sense"), QStringLiteral("wrong word")};
            if (known.contains(j))
                ++counts[j];
            else if (!j.isEmpty())
                unknown.append(j);
        }
        if (!unknown.isEmpty()) {
            err() << "pictureaudit: " << path << ": judgements not understood: " << unknown.join(QStringLiteral(", "))
                  << Qt::endl;
            status = 1;
        }
        const int judged = counts.value(QStringLiteral("right")) + counts.value(QStringLiteral("acceptable"))
            + counts.value(QStringLiteral("wrong sense")) + counts.value(QStringLiteral("wrong word"));
        const int wrong = counts.value(QStringLiteral("wrong sense")) + counts.value(QStringLiteral("wrong word"));
        out << path << '\t' << drawn << '\t' << pictured << '\t' << judged << '\t' << counts.value(QStringLiteral("right"))
            << '\t' << counts.value(QStringLiteral("acceptable")) << '\t' << counts.value(QStringLiteral("wrong sense"))
            << '\t' << counts.value(QStringLiteral("wrong word")) << '\t'
            << (judged ? QString::number(100.0 * wrong / judged, 'f', 1) + QLatin1Char('%') : QStringLiteral("-"))
            << '\n';
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString usage = QStringLiteral(
        "usage: pictureaudit --language NAME --treebank FILE.conllu --seed N --pictured K [--sdb FOLDER] "
        "[--output FILE.tsv]\n       pictureaudit --summary FILE.tsv [FILE.tsv ...]\n"
        "       pictureaudit --language NAME --word WORD [--word WORD ...] [--sdb FOLDER]");
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--summary")) {
        if (args.size() < 2) {
            err() << usage << Qt::endl;
            return 2;
        }
        return summary(args.mid(1));
    }
    QString language, treebank, output;
    QStringList words;
    QString sdb = QCoreApplication::applicationDirPath() + QStringLiteral("/sdb");
    quint64 seed = 0;
    int pictured = 0;
    bool seedGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (i + 1 >= args.size()) {
            err() << usage << Qt::endl;
            return 2;
        }
        const QString value = args.at(++i);
        bool ok = true;
        if (a == QLatin1String("--language"))
            language = value;
        else if (a == QLatin1String("--treebank"))
            treebank = value;
        else if (a == QLatin1String("--seed"))
            seed = value.toULongLong(&ok), seedGiven = ok;
        else if (a == QLatin1String("--pictured"))
            pictured = value.toInt(&ok);
        else if (a == QLatin1String("--sdb"))
            sdb = value;
        else if (a == QLatin1String("--output"))
            output = value;
        else if (a == QLatin1String("--word"))
            words.append(value);
        else
            ok = false;
        if (!ok) {
            err() << usage << Qt::endl;
            return 2;
        }
    }
    if (!language.isEmpty() && !words.isEmpty())
        return lookUp(language, words, sdb);
    if (language.isEmpty() || treebank.isEmpty() || !seedGiven || pictured <= 0) {
        err() << usage << Qt::endl;
        return 2;
    }
    return audit(language, treebank, seed, pictured, sdb, output);
}
