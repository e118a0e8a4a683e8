#include "WKitHunspellAnalyser.h"

#include "WKitLanguage.h"
#include "WKitTagMap.h"

#include <hunspell/hunspell.hxx>

#include <QFileInfo>

#include <algorithm>

namespace {

// Closed classes first: a form that is also a rare noun ("a", "nem") is
// far more often the function word.
int classRank(const QString& cls)
{
    static const QStringList order{"det_def", "det_indef", "det", "con", "neg", "post", "prv",
                                   "noun_pron", "adv_pron", "adj_wh", "adj_num_wh", "adv",
                                   "part", "sentint"};
    const qsizetype at = order.indexOf(cls);
    return at < 0 ? int(order.size()) : int(at);
}

bool isHunspellWord(const WKitToken& t)
{
    for (QChar c : t.text) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace

WKitHunspellAnalyser::WKitHunspellAnalyser() = default;
WKitHunspellAnalyser::~WKitHunspellAnalyser() = default;

bool WKitHunspellAnalyser::load(const QString& affixFile, const QString& dictionaryFile, QString* error)
{
    if (!QFileInfo::exists(affixFile) || !QFileInfo::exists(dictionaryFile)) {
        *error = QStringLiteral("The dictionary \"%1\" with its affix file is not installed.").arg(dictionaryFile);
        return false;
    }
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                            QFile::encodeName(dictionaryFile).constData());
    return true;
}

QString WKitHunspellAnalyser::readingOf(const QString& analysis, int* rank)
{
    QString stem;
    QString cls;
    QStringList tags;
    int inflections = 0;
    for (const QString& field : analysis.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString value = field.mid(3);
        if (field.startsWith(QLatin1String("st:"))) {
            if (stem.isEmpty())
                stem = value;
        } else if (field.startsWith(QLatin1String("po:"))) {
            cls = value;
        } else if (field.startsWith(QLatin1String("ts:")) || field.startsWith(QLatin1String("is:"))
                   || field.startsWith(QLatin1String("ds:"))) {
            if (!field.startsWith(QLatin1String("ts:")))
                ++inflections;
            const QStringList parts = value.split(QLatin1Char('_'), Qt::SkipEmptyParts);
            // A derivation, or an inflection that changes the class, ends in
            // the class it makes: "ds:s_ATTRIBUTE_adj", "is:An_MODE_adv",
            // "is:i_PLACE/TIME_adj" ("napi", daily, from "nap").
            if (!field.startsWith(QLatin1String("ts:")) && parts.size() > 1) {
                const QString made = parts.last();
                if (made == QLatin1String("adj") || made == QLatin1String("adv") || made == QLatin1String("vrb")
                    || made == QLatin1String("noun"))
                    cls = made;
            }
            for (const QString& p : parts) {
                if (!p.isEmpty() && p.at(0).isUpper() && !tags.contains(p))
                    tags.append(p);
                else if (!p.isEmpty() && p.at(0).isDigit() && !tags.contains(p))
                    tags.append(p);
            }
        }
    }
    if (stem.isEmpty() || cls.isEmpty()) {
        if (rank)
            *rank = 1000;
        return QString();
    }
    if (rank)
        *rank = classRank(cls) * 100 + inflections;
    stem.remove(QLatin1Char('<'));
    stem.remove(QLatin1Char('>'));
    stem.remove(QLatin1Char('+'));
    QString out = stem + QLatin1Char('<') + cls + QLatin1Char('>');
    for (const QString& t : std::as_const(tags))
        out += QLatin1Char('<') + t + QLatin1Char('>');
    return out;
}

QStringList WKitHunspellAnalyser::readings(const QString& word) const
{
    QStringList cached;
    if (m_readings.find(word, cached))
        return cached;
    std::vector<std::string> analyses;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_hunspell)
            return {};
        analyses = m_hunspell->analyze(word.toStdString());
        if (analyses.empty() && word != word.toLower())
            analyses = m_hunspell->analyze(word.toLower().toStdString());
    }
    QList<QPair<int, QString>> ranked;
    for (const std::string& a : analyses) {
        int rank = 0;
        const QString reading = readingOf(QString::fromStdString(a), &rank);
        if (reading.isEmpty())
            continue;
        bool seen = false;
        for (const auto& r : std::as_const(ranked))
            seen = seen || r.second == reading;
        if (!seen)
            ranked.append({rank, reading});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& r : std::as_const(ranked))
        out.append(r.second);
    m_readings.insert(word, out);
    return out;
}

QList<WKitToken> WKitHunspellAnalyser::tokens(const QString& text, const WKitTagMap& map, bool analyse) const
{
    QList<WKitToken> out = WKitLanguage::plainTokens(text);
    if (!analyse)
        return out;
    for (WKitToken& t : out) {
        if (!isHunspellWord(t)) {
            t.senses.append(map.punctuationSense(t.text));
            t.chosen = t.senses;
            continue;
        }
        QStringList readings = this->readings(t.text);
        if (readings.isEmpty()) {
            const bool name = t.text.at(0).isUpper();
            readings.append((name ? t.text : t.text.toLower()) + (name ? QStringLiteral("<noun_prs><guessed>")
                                                                        : QStringLiteral("<noun><guessed>")));
        }
        for (const QString& r : std::as_const(readings)) {
            const QString s = map.senseText(r, t.text);
            if (!s.isEmpty() && !t.senses.contains(s))
                t.senses.append(s);
        }
        if (!t.senses.isEmpty())
            t.chosen.append(t.senses.constFirst());
    }
    return out;
}
