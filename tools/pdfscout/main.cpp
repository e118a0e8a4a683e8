/*
 * Runs the guide dialog as the whole program, with temporary files and Qt's Spanish texts set up
 * before it.
 */
#include "CPdfscoutDlg.h"
#include "WUserFolders.h"

#include "CToolTranslation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    WUserFolders::keepTemporaryFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pdfscout"));
    QTranslator spanish;
    LoadSpanishQtTexts(spanish);
    CPdfscoutDlg dialog;
    dialog.exec();
    return 0;
}
