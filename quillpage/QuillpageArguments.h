#pragma once
#include <QString>
#include <QStringList>

// The word processor's own reading of its command line. Option names are
// matched whole and in any case, with or without a leading "-", "--" or
// "/"; everything else (paths above all) is kept exactly as given.
class QuillpageArguments
{
public:
    // The arguments after the program path.
    explicit QuillpageArguments(const QStringList& arguments);

    // "nolauncher": straight into design mode without the launcher.
    bool noLauncher() const { return m_noLauncher; }
    // "snippets": the snippets edition.
    bool snippets() const { return m_snippets; }

    // Whether the option (a dash or a slash before it) is given.
    bool hasOption(const QString& name) const;
    // The parameter at that place after the option, as given; empty when
    // the option or the parameter is missing.
    QString parameter(const QString& name, int index = 0) const;

    // Whether any argument, the program path included, is exactly
    // "-noheapdefrag" in any case.
    static bool noHeapDefragmentation(const QStringList& allArguments);
    // The option name an argument spells (lower case, without its leading
    // "-", "--" or "/"); empty for anything that is no option.
    static QString optionName(const QString& argument);
    // The same for the flags, which may also be given without a dash.
    static QString flagName(const QString& argument);

private:
    QStringList m_arguments;
    bool m_noLauncher = false;
    bool m_snippets = false;
};
