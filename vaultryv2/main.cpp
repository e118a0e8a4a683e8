// The older wordlist and resource editor: its whole window is one sheet of
// tabbed pages; the program ends when the sheet closes.
#include "CTabbedSheet.h"
#include "CVaultryPrompts.h"
#include "WUserFolders.h"

#include <QApplication>

int main(int argc, char** argv)
{
    WUserFolders::keepTemporaryFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VaultryV2"));
    CVaultryPrompts prompts;
    CTabbedSheet sheet(prompts);
    sheet.exec();
    return 0;
}
