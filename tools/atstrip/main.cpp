/*
 * Starts the colour converter: it loads the Spanish Qt texts, settles the settings file and the
 * starting folder, and shows the one dialog until it is closed.
 */
#include "CAtstripDlg.h"
#include "WUserFolders.h"

#include "CToolTranslation.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    WUserFolders::keepTemporaryFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Atstrip"));
    // Qt keeps just a pointer to an installed translator, so the object has to live here for as
    // long as the dialog runs.
    QTranslator spanish;
    LoadSpanishQtTexts(spanish);
    // The folder last chosen is kept in "wordtext.ini" among the suite's
    // user settings.
    const QString settingsFile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Pellix/wordtext.ini");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    CAtstripDlg dialog(settingsFile, documents.isEmpty() ? QDir::homePath() : documents);
    dialog.exec();
    return 0;
}
