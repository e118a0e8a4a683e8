#include "WTestRegistry.h"

#ifdef QUILLPAGE_HAS_MAIN_WINDOW
#include "ExtendedQuillpage.h"

#include <QTest>

// The snippets edition's export information file beside a document.
class tst_ExtendedQuillpage : public QObject
{
    Q_OBJECT
private slots:
    void exportInformationFile_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("information");
        QTest::newRow("one suffix") << "/work/story.abc" << "/work/story.exportinfo";
        QTest::newRow("dots in the name") << "/work/a.b.c" << "/work/a.b.exportinfo";
        QTest::newRow("no suffix") << "/work/notes" << "/work/notesexportinfo";
    }
    void exportInformationFile()
    {
        QFETCH(QString, document);
        QFETCH(QString, information);
        QCOMPARE(ExtendedQuillpage::exportInformationFile(document), information);
    }
};

#else
#include <QTest>

// Without the standard main window there is no snippets edition to test.
class tst_ExtendedQuillpage : public QObject
{
    Q_OBJECT
private slots:
    void exportInformationFile() { QSKIP("The snippets edition is built with the standard main window."); }
};
#endif

PARLANCE_TEST(tst_ExtendedQuillpage)
#include "tst_ExtendedQuillpage.moc"
