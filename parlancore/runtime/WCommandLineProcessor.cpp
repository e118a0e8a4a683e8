/*
 * Splits arguments in one pass: ProcessCommandLine turns them into strings, and ProcessArguments
 * asks startsCommand about each one and either opens a new command or adds a parameter to the
 * last. The queries read the stored result by index and answer an index out of range with an empty
 * value, false or -1. A new pass discards the former result.
 */
#include "WCommandLineProcessor.h"

const QStringList WCommandLineProcessor::CMD_TAG = { QStringLiteral("/"), QStringLiteral("-") };

WCommandLineProcessor::WCommandLineProcessor(QObject* parent)
    : QObject(parent)
{
    Initialize();
}

WCommandLineProcessor::WCommandLineProcessor(int argc, char** argv, QObject* parent)
    : QObject(parent)
{
    Initialize();
    // Inside a constructor virtual calls stay in this class, so a derived IsCommandTag or
    // CleanUpCommandTag has no effect on this parse.
    ProcessCommandLine(argc, argv);
}

// A QObject cannot be copied, so the new object starts without a parent and takes only the parsed
// commands.
WCommandLineProcessor::WCommandLineProcessor(const WCommandLineProcessor& other)
    : QObject(nullptr)
{
    Initialize();
    Copy(other);
}

WCommandLineProcessor::~WCommandLineProcessor() = default;

WCommandLineProcessor& WCommandLineProcessor::operator=(const WCommandLineProcessor& other)
{
    // Free would empty the source if an object were assigned to itself.
    if (this != &other) {
        Free();
        Copy(other);
    }
    return *this;
}

void WCommandLineProcessor::Initialize()
{
    m_commandCount = 0;
    m_commands.clear();
}

void WCommandLineProcessor::Copy(const WCommandLineProcessor& other)
{
    m_commandCount = other.m_commandCount;
    m_commands = other.m_commands;
}

void WCommandLineProcessor::Free()
{
    Initialize();
}

void WCommandLineProcessor::Clear()
{
    Free();
}

void WCommandLineProcessor::ProcessCommandLine(int argc, char** argv)
{
    QStringList arguments;
    if (argv) {
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i] ? argv[i] : ""));
    }
    ProcessArguments(arguments);
}

bool WCommandLineProcessor::startsCommand(const QString& argument) const
{
    if (!IsCommandTag(argument))
        return false;
    if (argument.startsWith(QLatin1Char('/'))) {
        const QStringView rest = QStringView(argument).mid(1);
        // "/open" passes, while "/home/a" and "/a.txt" count as paths. Arguments that begin with
        // "-" skip this test.
        if (rest.contains(QLatin1Char('/')) || rest.contains(QLatin1Char('.')))
            return false;
    }
    return true;
}

void WCommandLineProcessor::ProcessArguments(const QStringList& arguments)
{
    Free();
    for (const QString& argument : arguments) {
        // The arguments x -Open A.txt /quit give open with A.txt and quit without parameters; x is
        // dropped.
        if (startsCommand(argument))
            m_commands.append(Command { CleanUpCommandTag(argument).toLower(), QStringList() });
        else if (!m_commands.isEmpty())
            m_commands.last().parameters.append(argument);
    }
    m_commandCount = int(m_commands.size());
}

int WCommandLineProcessor::TotalCommands() const
{
    return m_commandCount;
}

QString WCommandLineProcessor::GetCommand(const int& index) const
{
    return validIndex(index) ? m_commands.at(index).command : QString();
}

QStringList WCommandLineProcessor::GetParamList(const int& index) const
{
    return validIndex(index) ? m_commands.at(index).parameters : QStringList();
}

QString WCommandLineProcessor::GetParam(const int& index, const int& paramIndex) const
{
    if (!validIndex(index))
        return QString();
    const QStringList& params = m_commands.at(index).parameters;
    return (paramIndex >= 0 && paramIndex < params.size()) ? params.at(paramIndex) : QString();
}

int WCommandLineProcessor::TotalParams(const int& index) const
{
    // -1 tells a bad index from a command without parameters, which gives 0.
    return validIndex(index) ? int(m_commands.at(index).parameters.size()) : -1;
}

// Finds the first of several equal commands.
int WCommandLineProcessor::HasCommand(const QString& command) const
{
    for (int i = 0; i < m_commandCount; ++i) {
        if (m_commands.at(i).command.compare(command, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool WCommandLineProcessor::HasParam(const int& index, const QString& parameter) const
{
    if (!validIndex(index))
        return false;
    return m_commands.at(index).parameters.contains(parameter, Qt::CaseInsensitive);
}

bool WCommandLineProcessor::IsCommandTag(const char* argument) const
{
    if (!argument)
        return false;
    return IsCommandTag(QString::fromLocal8Bit(argument));
}

bool WCommandLineProcessor::IsCommandTag(const QString& argument) const
{
    if (argument.isEmpty())
        return false;
    for (const QString& tag : CMD_TAG) {
        if (!tag.isEmpty() && argument.at(0) == tag.at(0))
            return true;
    }
    return false;
}

// Removes at most one of each tag, the slash first: "/-x" gives "x", "--x" gives "-x" and "-/x"
// gives "/x". Where a tag goes, outer spaces go too.
QString WCommandLineProcessor::CleanUpCommandTag(const QString& argument) const
{
    QString text = argument;
    for (const QString& tag : CMD_TAG) {
        if (!text.isEmpty() && !tag.isEmpty() && text.at(0) == tag.at(0)) {
            text[0] = QLatin1Char(' ');
            text = text.trimmed();
        }
    }
    return text;
}

// The meta-object code of this class, compiled with it.
#include "moc_WCommandLineProcessor.cpp"
