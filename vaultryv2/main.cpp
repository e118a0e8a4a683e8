// The older wordlist and resource editor: its whole window is one sheet of
// tabbed pages; the program ends when the sheet closes.
#include "CTabbedSheet.h"
#include "CVaultryPrompts.h"
#include "CVaultrySettings.h"
#include "WUserFolders.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    WUserFolders::keepTemporaryFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VaultryV2"));
    // Qt's own texts (the standard buttons, the file dialogs) in Spanish,
    // as the program's own.
    QTranslator spanish;
    if (spanish.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&spanish);
    CVaultrySettings::UseInstalledDrawers(QCoreApplication::applicationDirPath());
    CVaultryPrompts prompts;
    CTabbedSheet sheet(prompts);
    sheet.exec();
    return 0;
}
