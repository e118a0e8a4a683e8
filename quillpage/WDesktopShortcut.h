#pragma once
#include <QString>

// A desktop shortcut that starts the word processor straight into one
// customised interface of the launcher: a freedesktop ".desktop" entry
// whose command line names the button ("-interface" n) and carries the
// launcher key ("-key" k). Written with plain file operations from a
// sanitised name; nothing is run and no rights are asked for.
class WDesktopShortcut
{
public:
    // n counts the user bar's buttons from 1.
    WDesktopShortcut(int buttonNumber, const QString& buttonName, const QString& pictureFile, const QString& key);

    // The program, its folder and the folder of its icons.
    void setProgram(const QString& program, const QString& workingFolder, const QString& iconFolder);

    // "Launch for %1" with the button name, or the picture's file name
    // without folder and last suffix when the button has none.
    QString title() const;
    // "Interface for %1" with the button name, or the whole picture path.
    QString description() const;
    // "-interface " n " -key " key.
    QString arguments() const;
    // The icon folder + "quillpage-" + two digits + ".svg".
    QString iconFile() const;
    // The title made safe as a file name, with ".desktop".
    QString fileName() const;
    // The text of the entry.
    QString contents() const;
    // Writes the entry into the folder (replacing one of the same name);
    // false, with nothing left behind, when it cannot.
    bool writeTo(const QString& folder, QString* writtenPath = nullptr) const;

    // Quoting of one argument of the entry's command line.
    static QString quotedExecArgument(const QString& argument);
    // Escapes of a value of the entry (backslash, line breaks, tabs).
    static QString escapedValue(const QString& value);

private:
    int m_number;
    QString m_name;
    QString m_picture;
    QString m_key;
    QString m_program;
    QString m_workingFolder;
    QString m_iconFolder;
};
