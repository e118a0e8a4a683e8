// Where and when a page document is written: the save commands' choice
// between saving in place and asking for a name, the question before a
// changed document closes, and the autosave.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CSymCoreDoc.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The person at the program's windows: answers the questions as told and
// keeps what the document asked and said.
class dsUi : public CDocumentUi
{
public:
    // 6 is Yes, so a test that sets nothing agrees to save; 7 is No and 2 is Cancel.
    int answer = 6;
    // Left empty, it stands for a name dialog that was cancelled.
    QString fileName;
    int namesAsked = 0;
    int questions = 0;
    QStringList messages;

    QString AskSaveFileName(const QString&) override
    {
        ++namesAsked;
        return fileName;
    }
    int AskSaveChanges(const QString&) override
    {
        ++questions;
        return answer;
    }
    void ShowMessage(const QString& text) override { messages << text; }
};

// Member order matters: members are destroyed in reverse, so the document goes first, then the
// windows it talks to, and the fixture with its root folder last.
struct DsSetup {
    WFolionneFixture fx;
    dsUi ui;
    CSymCoreDoc doc;

    DsSetup()
    {
        // The windows are set for the class, not for one document, so only one DsSetup should be
        // alive at a time.
        CSymCoreDoc::SetUi(&ui);
        doc.OnNewDocument();
    }
    // The destructor's body runs before the members are destroyed, so the class lets go of ui
    // while it still exists.
    ~DsSetup() { CSymCoreDoc::SetUi(nullptr); }
};

} // namespace

class tst_DocumentSaving : public QObject
{
    Q_OBJECT

private slots:
    void saveInPlaceOrAsk_data();
    void saveInPlaceOrAsk();
    void restoredDocumentAsksOnce();
    void closingAChangedDocument_data();
    void closingAChangedDocument();
    void autoSaveWritesAReadableCopy();
};

void tst_DocumentSaving::saveInPlaceOrAsk_data()
{
    QTest::addColumn<QString>("path");     // below the fixture's root; empty for a new document
    QTest::addColumn<bool>("asksForName");
    QTest::newRow("never saved") << QString() << true;
    QTest::newRow("in place") << QStringLiteral("docs/a.fnk") << false;
    // Differs from the row above in the case of the extension, which must not bring up the
    // question.
    QTest::newRow("extension in capitals") << QStringLiteral("docs/b.FNK") << false;
    QTest::newRow("other extension") << QStringLiteral("docs/c.txt") << true;
    // The extension is the right one here, so the folder alone must cause the question.
    QTest::newRow("templates folder") << QStringLiteral("PLANTILLAS/d.fnk") << true;
}

void tst_DocumentSaving::saveInPlaceOrAsk()
{
    QFETCH(QString, path);
    QFETCH(bool, asksForName);
    DsSetup s;
    // Both folders are made for every row, so that no save fails for want of one.
    QDir().mkpath(s.fx.root() + QStringLiteral("/docs"));
    QDir().mkpath(s.fx.root() + QStringLiteral("/PLANTILLAS"));
    const QString original = path.isEmpty() ? QString() : s.fx.root() + QLatin1Char('/') + path;
    if (!original.isEmpty()) {
        // The file is really written first, and path and title are then set by hand, so the
        // document stands as one that has a file on disk.
        QVERIFY(s.doc.OnSaveDocument(original));
        s.doc.m_strPathName = original;
        s.doc.m_strTitle = QFileInfo(original).fileName();
    }
    // Read between the two saves, to show at the end that the second one left the original alone.
    const QByteArray before = original.isEmpty() ? QByteArray() : WFolionneFixture::readFile(original);
    s.ui.fileName = s.fx.root() + QStringLiteral("/docs/chosen.fnk");
    // Set after the first save, so that the value read back at the end belongs to the second one.
    s.doc.m_nPageCount = 2;
    s.doc.SetModifiedFlag();

    QVERIFY(s.doc.OnFileSave());
    QCOMPARE(s.ui.namesAsked, asksForName ? 1 : 0);
    QVERIFY(!s.doc.IsModified());
    const QString written = asksForName ? s.ui.fileName : original;
    QCOMPARE(s.doc.m_strPathName, written);
    // A second document reads the file, so the page count comes from disk and not from the memory
    // of the first.
    CSymCoreDoc back;
    QVERIFY(back.ReadFromFile(written));
    QCOMPARE(back.m_nPageCount, 2);
    // A template asked about is left as it was.
    if (asksForName && !original.isEmpty())
        QCOMPARE(WFolionneFixture::readFile(original), before);
}

void tst_DocumentSaving::restoredDocumentAsksOnce()
{
    DsSetup s;
    // The path has the right extension but no file lies there, so the first save must ask; the
    // second finds named.fnk and writes in place, leaving the count at 1.
    s.doc.m_strPathName = s.fx.root() + QStringLiteral("/restored.fnk");
    s.doc.m_strTitle = QStringLiteral("restored.fnk");
    s.doc.SetModifiedFlag();
    s.ui.fileName = s.fx.root() + QStringLiteral("/named.fnk");
    QVERIFY(s.doc.OnFileSave());
    QCOMPARE(s.ui.namesAsked, 1);
    QVERIFY(!QFile::exists(s.fx.root() + QStringLiteral("/restored.fnk")));
    QCOMPARE(s.doc.m_strTitle, QStringLiteral("named.fnk"));
    s.doc.SetModifiedFlag();
    QVERIFY(s.doc.OnFileSave());
    QCOMPARE(s.ui.namesAsked, 1);
}

void tst_DocumentSaving::closingAChangedDocument_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");      // 2 Cancel, 7 No, 6 Yes
    QTest::addColumn<QString>("chosen");  // the save dialog's answer: "" cancelled, "ok", "unwritable"
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // The answers would lead to a written file if they were asked for, so a needless question
    // would show.
    QTest::newRow("unchanged") << false << 6 << QStringLiteral("ok") << true << false;
    QTest::newRow("no") << true << 7 << QStringLiteral("ok") << true << false;
    QTest::newRow("cancel") << true << 2 << QStringLiteral("ok") << false << false;
    QTest::newRow("yes, saved") << true << 6 << QStringLiteral("ok") << true << true;
    QTest::newRow("yes, name dialog cancelled") << true << 6 << QString() << false << false;
    QTest::newRow("yes, save failed") << true << 6 << QStringLiteral("unwritable") << false << false;
}

void tst_DocumentSaving::closingAChangedDocument()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    DsSetup s;
    const QString ok = s.fx.root() + QStringLiteral("/saved.fnk");
    s.ui.answer = answer;
    if (chosen == QLatin1String("ok"))
        s.ui.fileName = ok;
    else if (chosen == QLatin1String("unwritable"))
        s.ui.fileName = s.fx.root() + QStringLiteral("/no such folder/saved.fnk");
    s.doc.SetModifiedFlag(modified);

    QCOMPARE(s.doc.SaveModified(), closes);
    QCOMPARE(s.ui.questions, modified ? 1 : 0);
    QCOMPARE(QFile::exists(ok), written);
    // A document that stays open keeps its changes marked, and a failed
    // save says why.
    if (!closes)
        QVERIFY(s.doc.IsModified());
    // Only the failed write gives a message: a cancelled name dialog keeps the document open just
    // as well, but silently.
    QCOMPARE(s.ui.messages.size(), chosen == QLatin1String("unwritable") && answer == 6 ? 1 : 0);
}

void tst_DocumentSaving::autoSaveWritesAReadableCopy()
{
    DsSetup s;
    s.doc.m_nPageCount = 3;
    const QString copy = s.fx.root() + QStringLiteral("/temp.fnk");
    QVERIFY(s.doc.AutoSave(copy));
    CSymCoreDoc back;
    QVERIFY(back.ReadFromFile(copy));
    QCOMPARE(back.m_nPageCount, 3);
    QVERIFY(!back.m_settings.isEmpty());
    // A failed autosave says so and leaves no partial file.
    const QString blocked = s.fx.root() + QStringLiteral("/no such folder/temp.fnk");
    // The missing folder makes the write fail.
    QVERIFY(!s.doc.AutoSave(blocked));
    QVERIFY(!QFile::exists(blocked));
}

PARLANCE_TEST(tst_DocumentSaving)
#include "tst_DocumentSaving.moc"
