/*
 * Runs the command line once through the library's processor and keeps the raw list beside it for
 * flags given as bare words. The processor has to run before the two flags are looked up, because
 * those lookups read its result.
 */
#include "QuillpageArguments.h"

QuillpageArguments::QuillpageArguments(const QStringList& arguments) : m_arguments(arguments)
{
    m_commands.ProcessArguments(arguments);
    m_noLauncher = hasFlag(QStringLiteral("nolauncher"));
    m_snippets = hasFlag(QStringLiteral("snippets"));
}

int QuillpageArguments::optionIndex(const QString& name) const
{
    // The processor takes one tag off; "--name" leaves "-name".
    const int index = m_commands.HasCommand(name);
    return index >= 0 ? index : m_commands.HasCommand(QLatin1Char('-') + name);
}

bool QuillpageArguments::hasFlag(const QString& name) const
{
    if (optionIndex(name) >= 0)
        return true;
    // Reached when neither dashed nor slashed form matched. The trimmed argument is compared
    // whole, so "NoLauncher" counts and "nolauncher2" does not.
    for (const QString& argument : m_arguments) {
        if (argument.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool QuillpageArguments::hasOption(const QString& name) const
{
    return optionIndex(name) >= 0;
}

QString QuillpageArguments::parameter(const QString& name, int index) const
{
    return m_commands.GetParam(optionIndex(name), index);
}

bool QuillpageArguments::noHeapDefragmentation(const QStringList& allArguments)
{
    for (const QString& argument : allArguments) {
        if (argument.compare(QLatin1String("-noheapdefrag"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
