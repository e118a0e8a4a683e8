#pragma once
// The support programs speak Spanish, Qt's own texts too (the standard
// buttons "&Sí" and "&No", the file dialogs): Qt's Spanish translation
// (Debian's qt6-translations-l10n) is loaded at start when it is installed.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

inline bool LoadSpanishQtTexts(QTranslator& translator)
{
    if (!translator.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}
