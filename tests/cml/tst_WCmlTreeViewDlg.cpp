/*
 * Opens the tree dialog on an index taken from a WCmlParser, then hands the parser changed
 * documents through setCml and reads the rows back as four column texts. The merge case keeps its
 * item pointers from the first merge and reuses them after later ones, so it relies on rows being
 * updated in place, not rebuilt. It calls clearStatus between merges so that a status seen
 * afterwards can only come from the latest one.
 */
#include "WTestRegistry.h"
#include <QTest>
#include <QTreeWidget>

#include "WCmlBody.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlParser.h"
#include "WCmlTestFixture.h"
#include "WCmlTreeViewDlg.h"

using namespace WCmlTestFixture;

namespace {
QStringList row(const QTreeWidgetItem *item)
{
    return { item->text(0), item->text(1), item->text(2), item->text(3) };
}

// Returns a reference into cml, which must outlive it. The cast is unchecked, so element p of the
// body has to be a WCmlCP.
WCmlCS &treeSentenceOf(WCml &cml, int p = 0, int s = 0)
{
    return static_cast<WCmlCP *>(cml.body().elements().at(p))->sentences()[s];
}
} // namespace

class tst_WCmlTreeViewDlg : public QObject
{
    Q_OBJECT
private slots:
    void emptyDocumentShowsTheRoot();
    void followsMerges();
    void closingOnlyHides();
    void rootRowRemoved();
};

void tst_WCmlTreeViewDlg::emptyDocumentShowsTheRoot()
{
    WCmlParser parser;
    WCmlTreeViewDlg dialog(parser.rootIndex());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("CML Tree/Diff Viewer"));
    QCOMPARE(dialog.treeWidget()->topLevelItemCount(), 1);
    QCOMPARE(row(dialog.treeWidget()->topLevelItem(0)), (QStringList { "Cml", "", "root", "New" }));
}

void tst_WCmlTreeViewDlg::followsMerges()
{
    WCmlParser parser;
    WCmlTreeViewDlg dialog(parser.rootIndex());
    dialog.show();
    QTreeWidgetItem *root = dialog.treeWidget()->topLevelItem(0);

    parser.setCml(document({ QStringLiteral("two words") }));
    QCOMPARE(root->childCount(), 1);
    QTreeWidgetItem *paragraph = root->child(0);
    QCOMPARE(row(paragraph), (QStringList { "Paragraph", "", "0", "New" }));
    QTreeWidgetItem *sentence = paragraph->child(0);
    QCOMPARE(row(sentence), (QStringList { "Sentence", "", "0,0", "New" }));
    QCOMPARE(sentence->childCount(), 2);
    QCOMPARE(row(sentence->child(1)), (QStringList { "CMap", "words", "0,0,1", "New" }));

    dialog.clearStatus();
    QCOMPARE(sentence->child(0)->text(3), QString());

    WCml typed = parser.cml();
    static_cast<WCmlCMap *>(treeSentenceOf(typed).elements().at(1))->setText(QStringLiteral("wordy"));
    parser.setCml(typed, false, 0, 0);
    QCOMPARE(row(sentence->child(1)), (QStringList { "CMap", "wordy", "0,0,1", "Modified" }));

    dialog.clearStatus();
    WCml deleted = parser.cml();
    // takeAt only unlinks the pointer, so the delete frees the word. "wordy" then slides from
    // 0,0,1 to 0,0,0, and its row reports the new index although its text is the same.
    delete treeSentenceOf(deleted).elements().takeAt(0);
    parser.setCml(deleted, false, 0, 0);
    QCOMPARE(sentence->childCount(), 1);
    QCOMPARE(row(sentence->child(0)), (QStringList { "CMap", "wordy", "0,0,0", "Index Updated" }));
    dialog.expandAll();
    dialog.collapseAll();
}

void tst_WCmlTreeViewDlg::closingOnlyHides()
{
    WCmlParser parser;
    WCmlTreeViewDlg dialog(parser.rootIndex());
    dialog.show();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    // Showing the dialog again gives really_close() a visible window to act on; without this the
    // last check would pass whatever it did.
    dialog.show();
    dialog.really_close();
    QVERIFY(!dialog.isVisible());
}

void tst_WCmlTreeViewDlg::rootRowRemoved()
{
    WCmlParser parser(document({ QStringLiteral("a"), QStringLiteral("b") }));
    WCmlParserIndex second = parser.rootIndex().getChild(1);
    WCmlTreeViewDlg dialog(second);
    WCml fewer = parser.cml();
    delete fewer.body().elements().takeAt(1);
    parser.setCml(fewer);
    // The top row survives the loss of its node and says so, and its third column reads "root"
    // even though the index was the second paragraph.
    QCOMPARE(row(dialog.treeWidget()->topLevelItem(0)), (QStringList { "INVALID", "", "root", "REMOVED" }));
}

PARLANCE_TEST(tst_WCmlTreeViewDlg)
#include "tst_WCmlTreeViewDlg.moc"
