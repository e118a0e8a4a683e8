#include "CPdfscoutDlg.h"
#include "WUserFolders.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    WUserFolders::keepTemporaryFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pdfscout"));
    CPdfscoutDlg dialog;
    dialog.exec();
    return 0;
}
