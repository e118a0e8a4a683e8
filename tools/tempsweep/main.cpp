#include "CAutosaveFiles.h"
#include "CTempsweepDlg.h"
#include "CToolTranslation.h"
#include "WUserFolders.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    WUserFolders::keepTemporaryFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tempsweep"));
    QTranslator spanish;
    LoadSpanishQtTexts(spanish);
    // The page-layout program's autosaves are in the user's data folder,
    // one per running copy and document.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    QDir().mkpath(documents);
    CTempsweepDlg dialog(CAutosaveFiles::DefaultFolder(), documents);
    dialog.exec();
    return 0;
}
