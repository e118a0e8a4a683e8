#include "CTempsweepDlg.h"
#include "WUserFolders.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    WUserFolders::keepTemporaryFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tempsweep"));
    // The page-layout program writes its autosave straight into the
    // system's temporary folder.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    QDir().mkpath(documents);
    CTempsweepDlg dialog(QDir::tempPath(), documents);
    dialog.exec();
    return 0;
}
