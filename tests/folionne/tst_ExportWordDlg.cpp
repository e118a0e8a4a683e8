// The export-to-wordlist dialog: which of the document's words are offered,
// where their pictures are copied, what the target wordlist gets.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppEnvironment.h"
#include "CExportWordDlg.h"
#include "CKnownFolders.h"
#include "CSymCoreDoc.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// The dialog with its two calls to the user replaced, so that the tests run unattended: the folder
// name comes from a field and the messages are collected. The tests fill the document's lists
// first, since the dialog takes its offered words from them when it is built. They then call the
// dialog's handlers directly and check its target list, the document's lists and the files on
// disk.
class ewDialog : public CExportWordDlg
{
public:
    using CExportWordDlg::CExportWordDlg;
    QStringList messages;
    QString folderName;

protected:
    QString AskFolderName() override { return folderName; }
    void ShowMessage(const QString& text) override { messages << text; }
};

// Sets just the word and the picture; the entry's other fields keep their defaults.
CWordlistEntry ewEntry(const QString& word, const QString& picture)
{
    CWordlistEntry e;
    e.m_strWord = word;
    e.m_strPicture = picture;
    return e;
}

// A document tied to one empty wordlist file, with picture areas 2 to 4 in the fixture. fx is
// declared first so that it is destroyed last, after the document that names a file below its
// root.
struct EwSetup {
    WFolionneFixture fx;
    QString area4;
    QString list;
    QString dog;
    std::unique_ptr<CSymCoreDoc> doc;

    EwSetup()
    {
        fx.resourceFolder(2);
        fx.resourceFolder(3);
        area4 = fx.resourceFolder(4);
        // The one folder made below graphics; the tests expect the dialog to open on it.
        QDir().mkpath(area4 + QStringLiteral("/graphics/animals"));
        dog = fx.writeFile(QStringLiteral("imported/dog.png"), WFolionneFixture::png(6, 6, 0x00AA00));
        list = fx.root() + QStringLiteral("/main.tyk");
        CWordlist empty;
        // The target starts with no words, so the counts checked later are just what a test
        // exported.
        CWordlists().WriteWordlist(list, empty);
        doc = std::make_unique<CSymCoreDoc>();
        doc->m_wordlistFiles << list;
    }
};

} // namespace

class tst_ExportWordDlg : public QObject
{
    Q_OBJECT

private slots:
    void exportsAnImportedPicture();
    void freshInstallExportsADrawerPath();
    void sameNameOtherPictureGetsALetter();
    void longPhrasesAreNotOffered();
    void missingSuppliedPicture();
    void dropRemovesTheWord();
    void newFolderStaysInTheArea();
    void aQuotedWordTakesItsPlace_data();
    void aQuotedWordTakesItsPlace();
};

void tst_ExportWordDlg::exportsAnImportedPicture()
{
    EwSetup s;
    s.doc->m_pDocLookupList->Add(ewEntry(QStringLiteral("dog"), s.dog));
    s.doc->m_pDocLookupList->Add(ewEntry(QStringLiteral("cat"), s.dog));
    ewDialog dlg(s.doc.get());
    QCOMPARE(dlg.m_words->count(), 2);
    // Nothing has been chosen yet: the dialog opens on area 4 and its folder by itself.
    QCOMPARE(dlg.m_nArea, 4);
    QCOMPARE(dlg.m_strFolder, QStringLiteral("animals"));
    // Typed text is trimmed and put in lower case before it is stored, so " Perro " becomes
    // "perro".
    dlg.m_edit->setText(QStringLiteral(" Perro "));
    dlg.OnAdd();
    QVERIFY(QFile::exists(s.area4 + QStringLiteral("/graphics/animals/dog.png")));
    QCOMPARE(dlg.m_targetList.Count(), 1);
    QCOMPARE(dlg.m_targetList.At(0).m_strWord, QStringLiteral("perro"));
    // The stored picture is the area's number and the path below that area, not the full path of
    // the copy.
    QCOMPARE(dlg.m_targetList.At(0).m_strPicture, QStringLiteral("4\\graphics\\animals\\dog.png"));
    // The document's own wordlist has the word as soon as OnAdd returns, before OnOK.
    QCOMPARE(s.doc->m_pWordlist->Count(), 1);
    QCOMPARE(dlg.m_words->count(), 1);
    QVERIFY(dlg.m_bTargetModified);
    // Only "cat" is left. It goes out under its own word, so the saved list holds "perro" and
    // "cat".
    dlg.OnAddAll();
    QCOMPARE(dlg.m_words->count(), 0);
    dlg.OnOK();
    CWordlist saved;
    QCOMPARE(CWordlists().ReadWordlist(s.list, saved), 1);
    QCOMPARE(saved.Count(), 2);
    // The default of 0 makes the check fail if the area was not stored.
    QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Resource Values"), QStringLiteral("Resource number"), 0), 4);
    // Opened again, a word exported under its own word with its picture
    // copied is not offered; the one exported under another word is.
    ewDialog again(s.doc.get());
    QCOMPARE(again.m_words->count(), 1);
    QCOMPARE(again.m_words->item(0)->text(), QStringLiteral("dog"));
}

// On a fresh install the user's picture areas are folders of the user's
// pictures: an exported picture is copied there and the wordlist gets the
// area's stored form, with backslashes as the older editor writes it (the
// areas once had no folder, and the wordlist got a path from the root of
// the disk, with slashes).
void tst_ExportWordDlg::freshInstallExportsADrawerPath()
{
    WFolionneFixture fx;
    const QByteArray home = qgetenv("HOME");
    // HOME has to change before Install, because the area's folder checked below lies under it.
    qputenv("HOME", QFile::encodeName(fx.root() + QStringLiteral("/home")));
    CKnownFolders::Install(fx.root() + QStringLiteral("/bin"));
    const QString area4 = CAppEnvironment::ResourceRoot(4);
    QCOMPARE(area4, fx.root() + QStringLiteral("/home/Pictures/Pellix/MyPics2"));
    const QString dog = fx.writeFile(QStringLiteral("imported/dog.png"), WFolionneFixture::png(6, 6, 0x00AA00));
    const QString list = fx.root() + QStringLiteral("/main.tyk");
    CWordlist empty;
    CWordlists().WriteWordlist(list, empty);
    CSymCoreDoc doc;
    doc.m_wordlistFiles << list;
    doc.m_pDocLookupList->Add(ewEntry(QStringLiteral("perro"), dog));
    ewDialog dlg(&doc);
    dlg.OnAdd();
    dlg.OnOK();
    // Put back before the checks that follow: a failing check returns at once and would skip it.
    qputenv("HOME", home);
    QVERIFY(dlg.messages.isEmpty());
    QCOMPARE(WFolionneFixture::readFile(area4 + QStringLiteral("/graphics/dog.png")), WFolionneFixture::readFile(dog));
    CWordlist saved;
    QCOMPARE(CWordlists().ReadWordlist(list, saved), 1);
    QCOMPARE(saved.Count(), 1);
    QCOMPARE(saved.At(0).m_strPicture, QStringLiteral("4\\graphics\\dog.png"));
    // A slash in UTF-16, low byte first, is 2F 00. The explicit length of 2 keeps the zero byte,
    // where a plain C string would end.
    QVERIFY(!WFolionneFixture::readFile(list).contains(QByteArray("/\0", 2)));
}

void tst_ExportWordDlg::sameNameOtherPictureGetsALetter()
{
    EwSetup s;
    // Takes the name dog.png in the target folder with a picture of another size and colour.
    s.fx.writeFile(QStringLiteral("Res4/graphics/animals/dog.png"), WFolionneFixture::png(2, 2, 0x111111));
    s.doc->m_pDocLookupList->Add(ewEntry(QStringLiteral("dog"), s.dog));
    ewDialog dlg(s.doc.get());
    dlg.OnAdd();
    // The wordlist has the new name in lower case, "doga.png", while the file on disk is
    // "dogA.png".
    QCOMPARE(dlg.m_targetList.At(0).m_strPicture, QStringLiteral("4\\graphics\\animals\\doga.png"));
    QCOMPARE(WFolionneFixture::readFile(s.area4 + QStringLiteral("/graphics/animals/dogA.png")),
             WFolionneFixture::readFile(s.dog));
    // The picture that was there first must not be overwritten.
    QCOMPARE(WFolionneFixture::readFile(s.area4 + QStringLiteral("/graphics/animals/dog.png")),
             WFolionneFixture::png(2, 2, 0x111111));
}

// Four words are the most a phrase may have: the one of five is left out, the one of four is
// offered.
void tst_ExportWordDlg::longPhrasesAreNotOffered()
{
    EwSetup s;
    s.doc->m_pDocLookupList->Add(ewEntry(QStringLiteral("uno dos tres cuatro cinco"), s.dog));
    s.doc->m_pDocLookupList->Add(ewEntry(QStringLiteral("uno dos tres cuatro"), s.dog));
    ewDialog dlg(s.doc.get());
    QCOMPARE(dlg.m_words->count(), 1);
    QCOMPARE(dlg.m_words->item(0)->text(), QStringLiteral("uno dos tres cuatro"));
}

void tst_ExportWordDlg::missingSuppliedPicture()
{
    EwSetup s;
    // A picture given by its place in area 2, where no such file exists.
    s.doc->m_pDocLookupList->Add(ewEntry(QStringLiteral("sol"), QStringLiteral("2\\graphics\\none\\sol.wmf*2")));
    ewDialog dlg(s.doc.get());
    QCOMPARE(dlg.m_words->count(), 1);
    dlg.OnAdd();
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY(dlg.messages.first().startsWith(QStringLiteral("El gráfico para esta palabra es una imagen suministrada")));
    // The word leaves the offered list although nothing was exported.
    QCOMPARE(dlg.m_words->count(), 0);
    QCOMPARE(dlg.m_targetList.Count(), 0);
}

// The same entry stands in all three of the document's lists, and one OnDelete must clear it from
// each.
void tst_ExportWordDlg::dropRemovesTheWord()
{
    EwSetup s;
    const CWordlistEntry e = ewEntry(QStringLiteral("dog"), s.dog);
    s.doc->m_pDocLookupList->Add(e);
    s.doc->m_pDocWordlist->Add(e);
    s.doc->m_pWordlist->Add(e);
    ewDialog dlg(s.doc.get());
    dlg.OnDelete();
    QCOMPARE(dlg.m_words->count(), 0);
    QCOMPARE(s.doc->m_pDocLookupList->Count(), 0);
    QCOMPARE(s.doc->m_pDocWordlist->Count(), 0);
    QCOMPARE(s.doc->m_pWordlist->Count(), 0);
}

void tst_ExportWordDlg::newFolderStaysInTheArea()
{
    EwSetup s;
    ewDialog dlg(s.doc.get());
    // Taken from the graphics folder, this name would lead to "escape" directly in the area, which
    // is the place checked.
    dlg.folderName = QStringLiteral("../escape");
    dlg.OnNewFolder();
    QVERIFY(!QDir(s.area4 + QStringLiteral("/escape")).exists());
    dlg.folderName = QStringLiteral("aves");
    dlg.OnNewFolder();
    QVERIFY(QDir(s.area4 + QStringLiteral("/graphics/aves")).exists());
    // The new folder is made beside "animals", not inside it, and making it does not select it.
    QCOMPARE(dlg.m_strFolder, QStringLiteral("animals"));
}

// Each spelling must end up stored as "cat", including the one with a capital letter.
void tst_ExportWordDlg::aQuotedWordTakesItsPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("in quotes") << QStringLiteral("\"Cat\"");
    QTest::newRow("an opening quote") << QStringLiteral("\"cat");
    QTest::newRow("a closing quote") << QStringLiteral("cat\"");
    QTest::newRow("plain") << QStringLiteral("cat");
}

// A word typed in quotes went into the wordlists with them, at the place of
// the word without: the lists fell out of order, and a word before it could
// no longer be found in them (here "bee"), nor the typed word itself.
void tst_ExportWordDlg::aQuotedWordTakesItsPlace()
{
    QFETCH(QString, typed);
    EwSetup s;
    // "cat" comes last on purpose: by then the target holds the other five, and it has to be put
    // in between "bee" and "dog".
    const QStringList words{QStringLiteral("ant"), QStringLiteral("bee"), QStringLiteral("dog"),
                            QStringLiteral("eel"), QStringLiteral("fox"), QStringLiteral("cat")};
    for (const QString& w : words)
        s.doc->m_pDocLookupList->Add(ewEntry(w, s.dog));
    ewDialog dlg(s.doc.get());
    QCOMPARE(dlg.m_words->count(), words.size());
    for (const QString& w : words) {
        // Words are offered in the order they were added, unsorted, and OnAdd must make the next
        // one current, or the loop would type a word for the wrong item.
        QCOMPARE(dlg.m_words->currentItem()->text(), w);
        dlg.m_edit->setText(w == QLatin1String("cat") ? typed : w);
        dlg.OnAdd();
    }
    QCOMPARE(dlg.m_words->count(), 0);
    dlg.OnOK();
    CWordlist saved;
    QCOMPARE(CWordlists().ReadWordlist(s.list, saved), 1);
    const QStringList sorted{QStringLiteral("ant"), QStringLiteral("bee"), QStringLiteral("cat"),
                             QStringLiteral("dog"), QStringLiteral("eel"), QStringLiteral("fox")};
    // The dialog's target, the document's own list and the file read back must all agree.
    for (const CWordlist* list : {&dlg.m_targetList, s.doc->m_pWordlist.get(), &saved}) {
        for (const QString& w : sorted) {
            int highest = -1, lowest = 100;
            QVERIFY2(CWordlists().FindWord(w, 0, *list, &highest, &lowest) >= 0, qPrintable(w));
        }
        QStringList got;
        for (int i = 0; i < list->Count(); ++i)
            got << list->At(i).m_strWord;
        // Comparing the whole list also catches a duplicate or a word that kept its quotes.
        QCOMPARE(got, sorted);
    }
}

PARLANCE_TEST(tst_ExportWordDlg)
#include "tst_ExportWordDlg.moc"
