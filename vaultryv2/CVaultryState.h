#pragma once
#include <QString>
#include <QStringList>

// What the pages of the sheet share for the whole run: the symbol-set
// folders stored picture paths are resolved with, whether pictures are
// shown in colour, each list's unsaved-change flag and file path, and the
// language the .mox saves write at their end.
struct CVaultryState {
    // UK colour, UK black and white, US colour, US black and white,
    // colour 99, black and white 99.
    QStringList symbolSetSubstitutes = DefaultSubstitutes();
    int showColourSymbols = 0;
    int wordlistModified = 0;
    int resourceWordlistModified = 0;
    QString wordlistPath;
    QString resourceWordlistPath;
    QString sortLanguage = QStringLiteral("esp");
    // The entry being edited, shared by the two editor pages: its eight
    // qualifier pictures and its code text.
    QStringList qualifierSlots = QStringList(8, QString());
    QString entryCode;

    static QStringList DefaultSubstitutes()
    {
        return {QStringLiteral("vov-uk-co"), QStringLiteral("vov-uk-bw"), QStringLiteral("vov-us-co"),
                QStringLiteral("vov-us-bw"), QStringLiteral("vov-co-99"), QStringLiteral("vov-bw-99")};
    }
    void ClearQualifierSlots() { qualifierSlots = QStringList(8, QString()); }
    bool AnyModified() const { return wordlistModified || resourceWordlistModified; }
};
