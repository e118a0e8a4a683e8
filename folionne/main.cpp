// The page-layout program:
//   folionne [-LOG] [DOCUMENT.fnk]
// "-log" (in any case, anywhere on the command line) writes the start-up
// log "folionne2_log.txt" in the documents folder.
#include "CFolionneApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Folionne"));
    QApplication::setOrganizationName(QStringLiteral("Pellix"));
    CFolionneApp app(QApplication::arguments());
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    const int code = QApplication::exec();
    const int exitCode = app.ExitInstance();
    return code ? code : exitCode;
}
