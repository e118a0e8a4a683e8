#pragma once
#include "WCommandLineProcessor.h"

#include <QString>
#include <QStringList>

// The word processor's reading of its command line, over the library's
// command-line processor. Option names are matched whole and in any case,
// introduced by "-", "--" or "/"; everything else (paths above all) is kept
// exactly as given.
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

private:
    // The processor's index of the option, "--name" included; -1 when absent.
    int optionIndex(const QString& name) const;
    // The two flags may also be given as a bare word.
    bool hasFlag(const QString& name) const;

    QStringList m_arguments;
    WCommandLineProcessor m_commands;
    bool m_noLauncher = false;
    bool m_snippets = false;
};
