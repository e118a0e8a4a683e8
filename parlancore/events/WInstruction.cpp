#include "WInstruction.h"

namespace {

const QChar space(QLatin1Char(' '));
const QChar quote(QLatin1Char('"'));
const QChar backslash(QLatin1Char('\\'));

// The next word of s (up to the first space); s loses it and the space and
// is trimmed. Without a space the whole of s is the word and s stays.
QString takeWord(QString& s)
{
    const qsizetype at = s.indexOf(space);
    if (at < 0)
        return s;
    const QString word = s.left(at);
    s = s.mid(at + 1).trimmed();
    return word;
}

// Like takeWord, except that the last word empties s.
QString takeLastWord(QString& s)
{
    const qsizetype at = s.indexOf(space);
    if (at < 0) {
        const QString word = s;
        s.clear();
        return word;
    }
    const QString word = s.left(at);
    s = s.mid(at + 1).trimmed();
    return word;
}

// A double-quoted argument at the start of s: the characters between the
// quotes as written; a backslash escapes the character after it. Without a
// closing quote the argument runs to the end.
QString takeQuoted(QString& s)
{
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (s.at(i) == backslash) {
            ++i;
            continue;
        }
        if (s.at(i) == quote) {
            const QString argument = s.mid(1, i - 1);
            s = s.mid(i + 1).trimmed();
            return argument;
        }
    }
    const QString argument = s.mid(1);
    s.clear();
    return argument;
}

} // namespace

WInstruction::WInstruction(QObject* parent, const QString& command, const QString& target,
                           const QList<QVariant>& arguments)
    : QObject(nullptr), m_self(parent), m_command(command), m_target(target), m_arguments(arguments)
{
}

WInstruction::WInstruction(const WInstruction& other) : QObject(nullptr)
{
    assignFrom(other);
}

WInstruction& WInstruction::operator=(const WInstruction& other)
{
    if (this != &other)
        assignFrom(other);
    return *this;
}

WInstruction::~WInstruction() = default;

void WInstruction::assignFrom(const WInstruction& other)
{
    if (this == &other)
        return;
    m_self = other.m_self;
    m_command = other.m_command;
    m_target = other.m_target;
    m_arguments = other.m_arguments;
}

WInstruction WInstruction::fromString(QObject* parent, const QString& text)
{
    QString s = text.trimmed();
    const QString command = takeWord(s);
    const QString target = takeWord(s);

    QList<QVariant> arguments;
    while (!s.isEmpty()) {
        if (s.startsWith(quote))
            arguments.append(takeQuoted(s));
        else if (s.startsWith(QLatin1Char('%')))
            arguments.append(takeLastWord(s));
        else
            arguments.append(takeLastWord(s).toDouble());
    }
    return WInstruction(parent, command, target, arguments);
}

QString WInstruction::escapeString(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    s.replace(QStringLiteral("%"), QStringLiteral("\\%"));
    s.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return s;
}

QString WInstruction::unescapeString(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    s.replace(QStringLiteral("\\%"), QStringLiteral("%"));
    s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return s;
}

// The meta-object code of this class, compiled with it.
#include "moc_WInstruction.cpp"
