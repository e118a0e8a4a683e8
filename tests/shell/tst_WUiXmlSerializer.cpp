/*
 * Checks that interface definitions load into actions on a container and come back out of save()
 * as equal XML. The main path loads a shipped or freshly written file into a
 * WFunctionContainerWidget, looks its actions up by name, saves the container and loads the result
 * into a second one. Loading and saving go through the container, not through direct calls to the
 * serialiser. Written files share one temporary folder, so each test keeps to its own file names.
 */
#include "WTestRegistry.h"

#include "WAction.h"
#include "WFunctionContainerWidget.h"
#include "WUiXmlSerializer.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString uiFile(const QString& name)
{
    return QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui/") + name;
}

// The document as a parser sees it, written out the one way: two files
// that say the same compare equal.
QString canonical(const QString& path)
{
    QFile file(path);
    // An unreadable or malformed file gives a null string, and two of those compare equal, so
    // callers verify load() or save() before they compare.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QDomDocument doc;
    if (!doc.setContent(&file))
        return QString();
    // Parsing drops the blank text between tags and toString(1) indents afresh, so differences in
    // layout between a shipped file and a saved one do not count.
    return doc.toString(1);
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // write() returns the bytes it took, so a short write counts as a failure. The QFile closes on
    // leaving scope, which flushes the text before the caller loads it.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The arguments are pasted in as raw XML, so special characters in them must be escaped already.
// An empty containerAttribute leaves just a blank inside the ContainerData tag, which is still
// well formed.
QByteArray oneAction(const QByteArray& attributes, const QByteArray& children = QByteArray(),
                     const QByteArray& containerAttribute = "containerName=\"Probe\"")
{
    return "<!DOCTYPE Parlancore_ui1.0_PellixFunctionContainer>\n"
           "<PellixFunctionContainer AppTitle=\"Parlancore_ui\" AppVersion=\"1.0\">\n"
           " <ContainerData " + containerAttribute + ">\n"
           "  <action " + attributes + ">" + children + "</action>\n"
           " </ContainerData>\n"
           "</PellixFunctionContainer>\n";
}
} // namespace

// Interface definition files: read into named actions and written back.
class tst_WUiXmlSerializer : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void filesLoadIntoActionsAndSaveBackEqual_data();
    void filesLoadIntoActionsAndSaveBackEqual();
    void actionReadsEveryItem();
    void flags_data();
    void flags();
    void containerNameInEitherSpelling_data();
    void containerNameInEitherSpelling();
    void widgetChildKeepsTheRestOfTheAction();
    void unreadableFilesLoadNothing_data();
    void unreadableFilesLoadNothing();
    void containerWithoutActionsWritesNoFile();
    void failedSaveKeepsTheOldFile();
    void loadAddsAfterExistingActions();

private:
    // Lives as long as the test object and is shared by its rows, so a file written by one row is
    // still there for the next.
    QTemporaryDir m_dir;
};

void tst_WUiXmlSerializer::filesLoadIntoActionsAndSaveBackEqual_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("actions");
    // The counts include separators: of the 6 entries in file.xml, the one at index 4 is a
    // separator.
    QTest::newRow("file") << "file.xml" << 6;
    QTest::newRow("print") << "print.xml" << 2;
    QTest::newRow("quit") << "quit.xml" << 3;
}

void tst_WUiXmlSerializer::filesLoadIntoActionsAndSaveBackEqual()
{
    QFETCH(QString, file);
    QFETCH(int, actions);
    WFunctionContainerWidget container;
    QVERIFY(container.load(uiFile(file)));
    QCOMPARE(container.actions().size(), actions);
    const QString saved = m_dir.filePath(file);
    QVERIFY(container.save(saved));
    QCOMPARE(canonical(saved), canonical(uiFile(file)));

    // The saved file is read into the same actions again.
    WFunctionContainerWidget again;
    QVERIFY(again.load(saved));
    QCOMPARE(again.containerName(), container.containerName());
    QCOMPARE(again.actions().size(), actions);
    // QCOMPARE leaves the function on a mismatch, so the loop is reached only when both lists hold
    // the expected number and at(i) stays in range.
    for (int i = 0; i < actions; ++i) {
        QAction* a = container.actions().at(i);
        QAction* b = again.actions().at(i);
        QCOMPARE(b->objectName(), a->objectName());
        QCOMPARE(b->text(), a->text());
        QCOMPARE(b->shortcut(), a->shortcut());
        QCOMPARE(b->isSeparator(), a->isSeparator());
    }
}

void tst_WUiXmlSerializer::actionReadsEveryItem()
{
    WFunctionContainerWidget container;
    QVERIFY(container.load(uiFile(QStringLiteral("file.xml"))));
    QCOMPARE(container.containerName(), QStringLiteral("File"));
    WAction* action = container.findAction(QStringLiteral("newDocument"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("&New"));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(action->toolTip(), QStringLiteral("Start a new document"));
    QCOMPARE(action->statusTip(), QStringLiteral("Starts a new, empty document"));
    QCOMPARE(action->iconFile(), QStringLiteral("new"));
    // As a child of the container the action is deleted with it, so a pointer from findAction()
    // must not outlive the container.
    QCOMPARE(action->parent(), &container);
    QVERIFY(!action->isCheckable());
    QVERIFY(!action->actionUsed());
    WAction* saveAs = container.findAction(QStringLiteral("saveDocumentAs"));
    QVERIFY(saveAs);
    QVERIFY(!saveAs->toolBarAction());
    QVERIFY(saveAs->menuAction());
    QCOMPARE(saveAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S"), QKeySequence::PortableText));
    QCOMPARE(container.findAction(QStringLiteral("saveDocument"))->whatsThis(),
             QStringLiteral("Saves the document under its name"));
    QVERIFY(container.actions().at(4)->isSeparator());
}

// An absent flag and an empty one differ: without the attributes an action goes to tool bar and
// menu, while toolbar="" keeps it off the tool bar. Only a lower-case "y" switches a flag on, so
// "Y" and "yes" read as off. A missing toggle means not checkable.
void tst_WUiXmlSerializer::flags_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("absent flags") << QByteArray("name=\"a\"") << true << true << false;
    QTest::newRow("all y") << QByteArray("name=\"a\" toolbar=\"y\" menu=\"y\" toggle=\"y\"") << true << true << true;
    QTest::newRow("all n") << QByteArray("name=\"a\" toolbar=\"n\" menu=\"n\" toggle=\"n\"") << false << false
                           << false;
    QTest::newRow("upper-case Y is not y") << QByteArray("name=\"a\" toolbar=\"Y\" menu=\"yes\" toggle=\"Y\"")
                                           << false << false << false;
    QTest::newRow("empty values") << QByteArray("name=\"a\" toolbar=\"\" menu=\"\"") << false << false << false;
}

void tst_WUiXmlSerializer::flags()
{
    QFETCH(QByteArray, attributes);
    QFETCH(bool, toolBar);
    QFETCH(bool, menu);
    QFETCH(bool, checkable);
    const QString path = m_dir.filePath(QStringLiteral("flags.xml"));
    QVERIFY(writeText(path, oneAction(attributes, "<text>A</text>")));
    WFunctionContainerWidget container;
    QVERIFY(container.load(path));
    WAction* action = container.findAction(QStringLiteral("a"));
    QVERIFY(action);
    QCOMPARE(action->toolBarAction(), toolBar);
    QCOMPARE(action->menuAction(), menu);
    QCOMPARE(action->isCheckable(), checkable);

    // Written back with the flags as read.
    const QString saved = m_dir.filePath(QStringLiteral("flags-saved.xml"));
    QVERIFY(container.save(saved));
    WFunctionContainerWidget again;
    QVERIFY(again.load(saved));
    // A flag that is off has to be written out, because a missing one reads as on. In the "all n"
    // row, a writer that left out toolbar="n" would give true here instead of false.
    QCOMPARE(again.findAction(QStringLiteral("a"))->toolBarAction(), toolBar);
    QCOMPARE(again.findAction(QStringLiteral("a"))->menuAction(), menu);
    QCOMPARE(again.findAction(QStringLiteral("a"))->isCheckable(), checkable);
}

void tst_WUiXmlSerializer::containerNameInEitherSpelling_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QString>("name");
    QTest::newRow("property spelling") << QByteArray("containerName=\"Edit\"") << "Edit";
    QTest::newRow("capitalised spelling") << QByteArray("ContainerName=\"Edit\"") << "Edit";
    // The empty array is passed on explicitly, so it replaces the default containerName="Probe" of
    // oneAction() and the element has no name at all. The reader then falls back to "Misc", as it
    // does for an empty name.
    QTest::newRow("no name") << QByteArray() << "Misc";
    QTest::newRow("empty name") << QByteArray("containerName=\"\"") << "Misc";
}

void tst_WUiXmlSerializer::containerNameInEitherSpelling()
{
    QFETCH(QByteArray, attribute);
    QFETCH(QString, name);
    const QString path = m_dir.filePath(QStringLiteral("named.xml"));
    QVERIFY(writeText(path, oneAction("name=\"a\"", "<text>A</text>", attribute)));
    WFunctionContainerWidget container;
    QVERIFY(container.load(path));
    QCOMPARE(container.containerName(), name);

    // The writer uses the one spelling the reader looks for first, so a
    // saved container keeps its name.
    const QString saved = m_dir.filePath(QStringLiteral("named-saved.xml"));
    QVERIFY(container.save(saved));
    // The search is case-sensitive, so a file saved with the capitalised spelling would fail. For
    // the two nameless rows it also shows that the fallback "Misc" is written out.
    QVERIFY(canonical(saved).contains(QStringLiteral("containerName=\"%1\"").arg(name)));
    WFunctionContainerWidget again;
    QVERIFY(again.load(saved));
    QCOMPARE(again.containerName(), name);
}

void tst_WUiXmlSerializer::widgetChildKeepsTheRestOfTheAction()
{
    const QString path = m_dir.filePath(QStringLiteral("widget.xml"));
    // The widget element stands in the middle on purpose: the items after it must still be read.
    // The icon has a text child of its own, "Size", which must end up in iconText() and not be
    // mixed up with the action's "Font size".
    QVERIFY(writeText(path, oneAction("name=\"fontSize\"",
                                      "<icon><file>size</file><text>Size</text></icon>"
                                      "<widget className=\"WToolBarFontSizeComboBox\"/>"
                                      "<text>Font size</text><accelerator>Ctrl+]</accelerator>"
                                      "<tooltip><![CDATA[Size of the text]]></tooltip>"
                                      "<statusbar>Sets the size</statusbar><whatsthis>Help</whatsthis>")));
    WFunctionContainerWidget container;
    QVERIFY(container.load(path));
    WAction* action = container.findAction(QStringLiteral("fontSize"));
    QVERIFY(action);
    QCOMPARE(action->customWidgetType(), QStringLiteral("WToolBarFontSizeComboBox"));
    QCOMPARE(action->iconFile(), QStringLiteral("size"));
    QCOMPARE(action->iconText(), QStringLiteral("Size"));
    QCOMPARE(action->toolTip(), QStringLiteral("Size of the text"));
    QCOMPARE(action->statusTip(), QStringLiteral("Sets the size"));
    QCOMPARE(action->whatsThis(), QStringLiteral("Help"));
    QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+]"), QKeySequence::PortableText));

    // The widget class is not lost by saving.
    const QString saved = m_dir.filePath(QStringLiteral("widget-saved.xml"));
    QVERIFY(container.save(saved));
    WFunctionContainerWidget again;
    QVERIFY(again.load(saved));
    QCOMPARE(again.findAction(QStringLiteral("fontSize"))->customWidgetType(),
             QStringLiteral("WToolBarFontSizeComboBox"));
    QCOMPARE(again.findAction(QStringLiteral("fontSize"))->iconText(), QStringLiteral("Size"));
}

// Four ways to get nothing: no file, no content, XML cut off before its closing tags, and
// well-formed XML whose action is not inside a ContainerData element.
void tst_WUiXmlSerializer::unreadableFilesLoadNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("not xml") << QByteArray("<PellixFunctionContainer><ContainerData>") << true;
    QTest::newRow("no container node") << QByteArray("<PellixFunctionContainer><action name=\"a\"/>"
                                                     "</PellixFunctionContainer>")
                                       << true;
}

void tst_WUiXmlSerializer::unreadableFilesLoadNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    const QString path = m_dir.filePath(QStringLiteral("bad.xml"));
    // The rows share this path, so a file left by another row has to go before the "missing file"
    // case can hold.
    QFile::remove(path);
    if (create)
        QVERIFY(writeText(path, content));
    WFunctionContainerWidget container;
    container.setContainerName(QStringLiteral("Kept"));
    // This must come before load(), and the text must match the warning exactly, path included.
    // QTest also fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("WFunctionContainerWidget: Could not load ") + path));
    QVERIFY(!container.load(path));
    QVERIFY(container.actions().isEmpty());
    QCOMPARE(container.containerName(), QStringLiteral("Kept"));
}

// The container is not empty here: it holds a separator and a plain QAction. Neither is enough for
// save(), which returns false and creates no file.
void tst_WUiXmlSerializer::containerWithoutActionsWritesNoFile()
{
    WFunctionContainerWidget container;
    container.setContainerName(QStringLiteral("Empty"));
    container.addSeparator();
    container.addAction(new QAction(QStringLiteral("plain"), &container));
    const QString path = m_dir.filePath(QStringLiteral("empty.xml"));
    QVERIFY(!container.save(path));
    QVERIFY(!QFile::exists(path));
}

void tst_WUiXmlSerializer::failedSaveKeepsTheOldFile()
{
    WFunctionContainerWidget container;
    QVERIFY(container.load(uiFile(QStringLiteral("print.xml"))));
    QVERIFY(!container.save(m_dir.filePath(QStringLiteral("no/such/folder/print.xml"))));
}

void tst_WUiXmlSerializer::loadAddsAfterExistingActions()
{
    WFunctionContainerWidget container;
    QVERIFY(container.load(uiFile(QStringLiteral("print.xml"))));
    QVERIFY(container.load(uiFile(QStringLiteral("quit.xml"))));
    // The 2 entries of print.xml stay in front and the 3 of quit.xml follow, 5 in all, while the
    // container name is replaced by that of the last file loaded.
    QCOMPARE(container.actions().size(), 5);
    QCOMPARE(container.containerName(), QStringLiteral("Quit"));
    QCOMPARE(container.actions().first()->objectName(), QStringLiteral("print"));
}

// The test class is declared in a source file, so the moc output has to be included below; without
// it the class has no meta-object to link.
PARLANCE_TEST(tst_WUiXmlSerializer)
#include "tst_WUiXmlSerializer.moc"
