/*
 * Turns a hand-written lexicon text into a word list, a word-to-class map and the name rules that
 * WSymbolName::parse takes. load reads the file and hands its text to parse, which walks it line
 * by line; the latest section header decides how a line is checked and where it is stored. The
 * first bad line ends the reading with a message naming the source and the line. WLexiconBuilder
 * picks the results up through words(), classOf() and nameRules().
 */
#include "WCoreLexicon.h"

#include <QFile>

#include "WWordClass.h"

bool WCoreLexicon::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    return parse(QString::fromUtf8(file.readAll()), path);
}

bool WCoreLexicon::parse(const QString &source, const QString &sourceName)
{
    // Results are filled in as lines are read, so after a failure they hold what came before the
    // bad line; use them only when this returns true.
    m_error.clear();
    m_words.clear();
    m_classes.clear();
    m_rules = WSymbolName::Rules();

    const QString where = sourceName.isEmpty() ? QStringLiteral("lexicon") : sourceName;
    auto fail = [&](int line, const QString &message) {
        m_error = QStringLiteral("%1:%2: %3").arg(where).arg(line).arg(message);
        return false;
    };

    enum Section { None, Words, Classes, Qualifiers, VerbMarkers };
    Section section = None;
    QString text = source;
    // A byte-order mark left in place would hide the "[" or "#" of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QHash<QString, int> classLines;

    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Headers are recognised in whichever section is open, and a section may be opened again
        // later: its lines add to what is there.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toLower();
            if (name == QLatin1String("words"))
                section = Words;
            else if (name == QLatin1String("classes"))
                section = Classes;
            else if (name == QLatin1String("qualifiers"))
                section = Qualifiers;
            else if (name == QLatin1String("verb markers"))
                section = VerbMarkers;
            else
                return fail(lineNo, QStringLiteral("unknown section [%1]").arg(name));
            continue;
        }

        QStringList fields = line.split(QLatin1Char('|'));
        for (QString &f : fields)
            f = f.trimmed();

        switch (section) {
        case None:
            return fail(lineNo, QStringLiteral("text before the first section"));
        case Words: {
            if (fields.size() < 2 || fields.size() > 4)
                return fail(lineNo, QStringLiteral("expected \"word | class | picture | key\""));
            Word w;
            w.word = fields.at(0);
            w.className = fields.at(1);
            // value() gives an empty string for a field the line leaves out, so "word | class"
            // needs no special case.
            w.picture = fields.value(2);
            if (w.picture == QLatin1String("-")) {
                // The flag keeps "-" apart from a picture left blank: both end up empty, but
                // lendPicturesToCoreWords gives no picture to a flagged word.
                w.picture.clear();
                w.withoutPicture = true;
            }
            w.key = fields.value(3);
            if (w.key.isEmpty())
                w.key = w.word;
            w.line = lineNo;
            if (w.word.isEmpty())
                return fail(lineNo, QStringLiteral("empty word"));
            if (!WWordClass::isKnown(w.className))
                return fail(lineNo, QStringLiteral("unknown word class \"%1\"").arg(w.className));
            // Repeated words are kept as separate rows, so one spelling can have several classes
            // or meanings.
            m_words.append(w);
            break;
        }
        case Classes: {
            if (fields.size() != 2 || fields.at(0).isEmpty())
                return fail(lineNo, QStringLiteral("expected \"word | class\""));
            if (!WWordClass::isKnown(fields.at(1)))
                return fail(lineNo, QStringLiteral("unknown word class \"%1\"").arg(fields.at(1)));
            // classOf looks up in lower case, so the key has to be stored that way.
            const QString key = fields.at(0).toLower();
            // Repeating a word with the same class is accepted; a second, different class is an
            // error that points back to the earlier line.
            if (m_classes.contains(key) && m_classes.value(key) != fields.at(1))
                return fail(lineNo, QStringLiteral("\"%1\" already has the class \"%2\" (line %3)")
                                        .arg(fields.at(0), m_classes.value(key))
                                        .arg(classLines.value(key)));
            m_classes.insert(key, fields.at(1));
            classLines.insert(key, lineNo);
            break;
        }
        case Qualifiers: {
            if (fields.size() != 1)
                return fail(lineNo, QStringLiteral("expected one pattern"));
            const QString pattern = fields.first();
            if (pattern.startsWith(QLatin1Char('!'))) {
                m_rules.qualifierExceptions << pattern.mid(1).trimmed();
            } else {
                // The "*" must stand as a whole word between underscores: "*_man" splits into "*"
                // and "man" and passes, while "*man" has no "*" part and "*_*" has two.
                if (pattern.count(QLatin1Char('*')) != 1
                    || !pattern.split(QLatin1Char('_')).contains(QStringLiteral("*"))
                    || pattern == QLatin1String("*"))
                    return fail(lineNo, QStringLiteral("a pattern needs exactly one \"*\" word and one other word"));
                m_rules.qualifierPatterns << pattern;
            }
            break;
        }
        case VerbMarkers:
            if (fields.size() != 1 || fields.first().contains(QLatin1Char(' ')))
                return fail(lineNo, QStringLiteral("expected one word"));
            m_rules.verbMarkers << fields.first();
            break;
        }
    }
    return true;
}
