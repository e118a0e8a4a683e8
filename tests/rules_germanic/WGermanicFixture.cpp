/*
 * Builds the inputs of the rule tests and flattens what the rules leave behind into strings that
 * can be compared. One group of helpers makes tokenized sentences, concept codes, words and
 * candidate groups; codes() and summary() read such structures back after a rule has run. The
 * string table fixture works apart from them: its constructor writes a file, builds a table on
 * that directory and provides it through the service registry, and its destructor withdraws it.
 * The object must therefore outlive the rule calls that need the table.
 */
#include "WGermanicFixture.h"

#include <QFile>

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WServiceRegistry.h"
#include "WStringTable.h"

WTokenizedSentence WGermanicFixture::sentence(const QList<WTokenizedWord>& words)
{
    WTokenizedSentence s;
    s.words = words;
    return s;
}

WCmlCC WGermanicFixture::cc(const QString& code, const QString& pos, const QStringList& tags,
                            const QString& base)
{
    WCmlCC c;
    c.setConceptCode(code);
    c.setPos(pos);
    c.setTags(tags);
    c.setBaseWord(base);
    return c;
}

WCmlCMap* WGermanicFixture::word(const QString& text, const QList<WCmlCC>& codes)
{
    // The word is returned as a raw pointer, so the caller takes it over.
    auto* w = new WCmlCMap;
    w->setText(text);
    for (const WCmlCC& c : codes)
        w->concepts().append(c);
    return w;
}

WInternalSymboliser::CandidateList WGermanicFixture::group(const QStringList& codes,
                                                           const QList<QStringList>& tags)
{
    WInternalSymboliser::CandidateList out;
    for (int i = 0; i < codes.size(); ++i) {
        WTokenizedSense s;
        s.rootForm = QStringLiteral("w%1").arg(i);
        // value() gives an empty list past the end, so tags may be shorter than codes or left out.
        s.morphoTags = tags.value(i);
        out << qMakePair(s, WConcept(s.rootForm, codes.at(i), i, WConcept::SymbolMap(),
                                     WCml::UNKNOWN, false, QUuid(), QUuid()));
    }
    return out;
}

QStringList WGermanicFixture::codes(const WInternalSymboliser::CandidateList& group)
{
    QStringList out;
    for (const auto& pair : group)
        out << pair.second.conceptCode();
    return out;
}

QStringList WGermanicFixture::codes(const WCmlCMap& word)
{
    QStringList out;
    for (int i = 0; i < word.concepts().size(); ++i)
        out << word.concepts().at(i).conceptCode();
    return out;
}

WRuleWordsFixture::WRuleWordsFixture(const QList<QPair<QString, QString>>& entries)
{
    QFile file(m_dir.filePath(QStringLiteral("ustrings.txt")));
    if (file.open(QIODevice::WriteOnly)) {
        // The pair ("a", "b") becomes the UTF-8 line "a=b".
        for (const auto& e : entries)
            file.write((e.first + QLatin1Char('=') + e.second + QLatin1Char('\n')).toUtf8());
        file.close();
    }
    // The table is built after the file is closed, so the entries are already written out.
    m_table = std::make_unique<WStringTable>(m_dir.path());
    WServiceRegistry::provide<WStringTable>(m_table.get());
}

WRuleWordsFixture::~WRuleWordsFixture()
{
    // This runs before the members are destroyed, so the registry lets go of the table while it
    // still exists.
    WServiceRegistry::withdraw<WStringTable>(m_table.get());
}

WCmlAltList* WGermanicFixture::alternatives(const QList<QList<WCmlCMap*>>& words)
{
    auto* list = new WCmlAltList;
    int weight = 0;
    for (const QList<WCmlCMap*>& a : words) {
        WCmlCAlt alt;
        alt.setWeight(weight++);
        for (WCmlCMap* w : a)
            alt.elements().append(w);
        list->alternatives().append(alt);
    }
    return list;
}

QString WGermanicFixture::summary(const WCmlContentElementList& list)
{
    QStringList out;
    for (int i = 0; i < list.size(); ++i) {
        // Each alternative goes through summary() again, so two of them read "{a:1[]|b:-}". An
        // element that is neither a list nor a word adds nothing.
        if (auto* al = dynamic_cast<const WCmlAltList*>(list.at(i))) {
            QStringList alts;
            for (int a = 0; a < al->alternatives().size(); ++a)
                alts << summary(al->alternatives().at(a).elements());
            out << QLatin1Char('{') + alts.join(QLatin1Char('|')) + QLatin1Char('}');
        } else if (auto* map = dynamic_cast<const WCmlCMap*>(list.at(i))) {
            if (map->concepts().isEmpty()) {
                out << map->text() + QStringLiteral(":-");
            } else {
                const WCmlCC& c = map->concepts().at(0);
                out << map->text() + QLatin1Char(':') + c.conceptCode() + QLatin1Char('[')
                        + c.tags().join(QLatin1Char(',')) + QLatin1Char(']');
            }
        }
    }
    return out.join(QLatin1Char(' '));
}
