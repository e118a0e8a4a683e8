#include "CPdfscoutDlg.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pdfscout"));
    CPdfscoutDlg dialog;
    dialog.exec();
    return 0;
}
