#include "QuillpageArguments.h"

QuillpageArguments::QuillpageArguments(const QStringList& arguments) : m_arguments(arguments)
{
    for (const QString& argument : arguments) {
        const QString flag = flagName(argument);
        if (flag == QLatin1String("nolauncher"))
            m_noLauncher = true;
        else if (flag == QLatin1String("snippets"))
            m_snippets = true;
    }
}

QString QuillpageArguments::optionName(const QString& argument)
{
    QString name = argument.trimmed();
    if (name.startsWith(QLatin1String("--")))
        name = name.mid(2);
    else if (name.startsWith(QLatin1Char('-')) || name.startsWith(QLatin1Char('/')))
        name = name.mid(1);
    else
        return QString();
    // A path such as "/home/user/file" is no option: names are one word.
    for (QChar c : name) {
        if (!c.isLetterOrNumber())
            return QString();
    }
    return name.toLower();
}

QString QuillpageArguments::flagName(const QString& argument)
{
    const QString option = optionName(argument);
    if (!option.isEmpty())
        return option;
    const QString word = argument.trimmed();
    for (QChar c : word) {
        if (!c.isLetterOrNumber())
            return QString();
    }
    return word.toLower();
}

bool QuillpageArguments::hasOption(const QString& name) const
{
    for (const QString& argument : m_arguments) {
        if (optionName(argument) == name.toLower())
            return true;
    }
    return false;
}

QString QuillpageArguments::parameter(const QString& name, int index) const
{
    for (int i = 0; i < m_arguments.size(); ++i) {
        if (optionName(m_arguments.at(i)) != name.toLower())
            continue;
        // The parameters run up to the next option.
        int n = 0;
        for (int j = i + 1; j < m_arguments.size(); ++j) {
            if (!optionName(m_arguments.at(j)).isEmpty())
                break;
            if (n++ == index)
                return m_arguments.at(j);
        }
        return QString();
    }
    return QString();
}

bool QuillpageArguments::noHeapDefragmentation(const QStringList& allArguments)
{
    for (const QString& argument : allArguments) {
        if (argument.compare(QLatin1String("-noheapdefrag"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
