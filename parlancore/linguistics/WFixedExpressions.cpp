/*
 * Finds expressions of several words in a sentence and reports which of their words are to show no
 * picture. parse() turns a line into a sequence of items and files the expression under each text
 * of its first item. wordsWithoutPicture() looks up the written form and the lemmas of each word
 * there, then has matches() test the candidate item by item against the words that follow. Marks
 * from several expressions add up; none takes another's mark away.
 */
#include "WFixedExpressions.h"

#include <QFile>

#include <algorithm>
#include <QSet>
#include <QVarLengthArray>

namespace {

// The -1 for an unknown name makes parse() reject the line.
int classNamed(QStringView name)
{
    if (name == QLatin1String("verb"))
        return 2;
    if (name == QLatin1String("noun"))
        return 3;
    if (name == QLatin1String("adj"))
        return 4;
    return -1;
}

} // namespace

WFixedExpressions WFixedExpressions::parse(const QString& text, QStringList* errors)
{
    WFixedExpressions table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Expression expression;
        bool ok = true, anyNoPicture = false;
        for (QString token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            Item item;
            // The marks are taken off from the outside in, so their order is fixed: "-=going"
            // first loses "-", then "=", which leaves "going". A lone "-" stays as a word.
            if (token.startsWith(QLatin1Char('-')) && token.size() > 1) {
                item.noPicture = true;
                token.remove(0, 1);
            }
            if (token.startsWith(QLatin1Char('*'))) {
                item.contentClass = classNamed(QStringView(token).mid(1));
                // A class in first place would leave the expression without a text to be found by.
                ok = ok && item.contentClass >= 0 && !expression.items.isEmpty();
            } else {
                const qsizetype at = token.indexOf(QLatin1Char('@'));
                if (at > 0) {
                    // Cut off before the lower-casing below, so the tag keeps its case, which
                    // matches() respects.
                    item.tag = token.mid(at + 1);
                    token.truncate(at);
                    ok = ok && !item.tag.isEmpty();
                }
                if (token.startsWith(QLatin1Char('=')) && token.size() > 1) {
                    item.surfaceOnly = true;
                    token.remove(0, 1);
                }
                // "_" joins the words of one unit the analysis reads as one
                // ("take care")
                item.texts = token.toLower().replace(QLatin1Char('_'), QLatin1Char(' ')).split(
                    QLatin1Char('|'), Qt::SkipEmptyParts);
                ok = ok && !item.texts.isEmpty();
            }
            anyNoPicture = anyNoPicture || item.noPicture;
            expression.items.append(item);
        }
        // An expression that marks no word could never change a result, so it counts as an error
        // too.
        if (!ok || !anyNoPicture) {
            if (errors)
                errors->append(QStringLiteral("line %1: %2").arg(n + 1).arg(line));
            continue;
        }
        // This is the place the expression is about to take in m_expressions; the index stays
        // right only while that list keeps its order.
        const int index = int(table.m_expressions.size());
        for (const QString& first : std::as_const(expression.items.first().texts))
            table.m_byFirstText[first].append(index);
        table.m_expressions.append(expression);
    }
    return table;
}

// The table is emptied first, so it holds nothing old when the file is missing or the read fails.
bool WFixedExpressions::load(const QString& path, WFixedExpressions* table, QString* error)
{
    *table = WFixedExpressions();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    *table = parse(QString::fromUtf8(file.readAll()));
    return true;
}

// A class item looks at contentClass alone; a word item needs its tag, if it has one, and any one
// of its alternatives.
bool WFixedExpressions::matches(const Item& item, const Word& word, int contentClass)
{
    if (item.texts.isEmpty())
        return contentClass == item.contentClass;
    if (!item.tag.isEmpty() && !word.tag.startsWith(item.tag))
        return false;
    for (const QString& t : item.texts) {
        if (word.surface == t)
            return true;
        if (!item.surfaceOnly && word.lemmas.contains(t))
            return true;
    }
    return false;
}

QList<bool> WFixedExpressions::wordsWithoutPicture(const QList<Word>& sentence) const
{
    return wordsWithoutPicture(sentence, [&sentence](qsizetype i) { return sentence.at(i).contentClass; });
}

QList<bool> WFixedExpressions::wordsWithoutPicture(const QList<Word>& sentence,
                                                   const std::function<int(qsizetype)>& classOf) const
{
    QList<bool> out(sentence.size(), false);
    if (m_expressions.isEmpty())
        return out;
    // Each word's class once worked out; -2 while not yet asked for.
    QVarLengthArray<int, 64> classes(sentence.size(), -2);
    // -1 is a real answer of classOf, so it could not also stand for a class not yet asked for.
    const auto classAt = [&](qsizetype i) {
        if (classes[i] == -2)
            classes[i] = classOf(i);
        return classes[i];
    };
    for (qsizetype start = 0; start < sentence.size(); ++start) {
        const Word& first = sentence.at(start);
        // The expressions whose first item this word can be, each once.
        QVarLengthArray<int, 16> tried;
        const auto tryKey = [&](const QString& key) {
            const auto it = m_byFirstText.constFind(key);
            if (it == m_byFirstText.constEnd())
                return;
            for (int e : it.value()) {
                // One word can reach an expression by several keys: "going" with the lemma "go"
                // finds "going|go" twice.
                if (std::find(tried.cbegin(), tried.cend(), e) != tried.cend())
                    continue;
                tried.append(e);
                const QList<Item>& items = m_expressions.at(e).items;
                if (start + items.size() > sentence.size())
                    continue;
                bool all = true;
                // The first item is tested as well, because the key alone is not enough: "=go" is
                // found through the lemma of "going" but fails on the written form. Stopping at
                // the first mismatch also spares needless calls of classAt().
                for (qsizetype k = 0; k < items.size() && all; ++k) {
                    const Item& item = items.at(k);
                    all = matches(item, sentence.at(start + k),
                                  item.texts.isEmpty() ? classAt(start + k) : -1);
                }
                if (!all)
                    continue;
                for (qsizetype k = 0; k < items.size(); ++k)
                    if (items.at(k).noPicture)
                        out[start + k] = true;
            }
        };
        tryKey(first.surface);
        for (const QString& lemma : first.lemmas)
            tryKey(lemma);
    }
    return out;
}
