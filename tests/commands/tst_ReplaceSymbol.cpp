/*
 * Drops small SVG files on words of a two-paragraph document and checks the wordlist entry, the
 * stored text and the shown symbol, also across undo and redo. The folders, directory provider and
 * resource cache are made once for the class; the services, wordlist store and document are made
 * afresh for each test, with the typing steps cleared. drop() turns a picture's path into drop
 * XML, asks the drop factory for a command and pushes it. The stored text is compared right away,
 * while the shown symbol is waited for with the event loop running.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdReplaceSymbol.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCursorPosition.h"
#include "WDirectoryProvider.h"
#include "WDocumentCmlStore.h"
#include "WDropCommandFactory.h"
#include "WLocalWordlistStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WUserGraphic.h"
#include "WWordlistEntry.h"
#include "WXmlSerializer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// An attached picture is shown under three ids run together: this one, the entry's and the
// attachment's. QUuid::toString() writes braces, so they join without a separator.
const char* const customWordlist = "{a4286468-90ee-474c-b778-e4aaf9979ab2}";

QByteArray squareSvg(const char* colour)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><rect width=\"20\" "
                      "height=\"20\" fill=\"")
           + colour + "\"/></svg>";
}
} // namespace

// A picture dropped on a word becomes its symbol: through the program's own
// drop commands, as a paragraph asks for them. The word gets a new reading
// in front, its wordlist entry holds the picture (by its marked path, or
// inside the entry when it lies elsewhere), and undo and redo give back
// exactly the text before and after, however often.
class tst_ReplaceSymbol : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    // The document gets this as a bare pointer, so cleanup() drops the document first. Left to the
    // destructor, the store would go before it, as members are destroyed in reverse order of
    // declaration.
    std::unique_ptr<WLocalWordlistStore> m_wordlists;
    QTemporaryDir m_dir;
    std::unique_ptr<WDirectoryProvider> m_directories;
    // The program always has one: a dropped picture's marked path is read
    // back through it.
    std::unique_ptr<WResourceCache> m_cache;

    QString picturesFolder() const { return m_dir.filePath(QStringLiteral("pictures/")); }
    QString elsewhere() const { return m_dir.filePath(QStringLiteral("elsewhere/")); }
    QString makePicture(const QString& path, const char* colour)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(squareSvg(colour));
        return path;
    }
    // The drop's XML for one picture file: a drawable naming the file and flagged as a symbol
    // graphic. The graphic can live on the stack, since only its text leaves the function.
    static QString dropOf(const QString& file)
    {
        WUserGraphic g;
        g.setFilename(file);
        g.setSymbolGraphic(true);
        QString xml;
        WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(&g)});
        return xml;
    }
    // Both indexes count from 0 and must be in range for at(). With the text init() types, (0, 1)
    // is "Cat," and (1, 2) is "mat".
    WPicword* picword(int paragraph, int word) const
    {
        return m_doc->listParagraphs().at(paragraph)->listPicwords().at(word);
    }
    // The command a drop on the word builds, pushed as the paragraph does.
    bool drop(int paragraph, int word, const QString& file)
    {
        // False covers four cases: no factory, a factory that cannot replace symbols, no command
        // for this drop, and a push that did not leave exactly one more step.
        WDropCommandFactory* commands = WDropCommandFactory::current();
        if (!commands || !commands->canReplaceSymbols())
            return false;
        WPicword* w = picword(paragraph, word);
        QUndoCommand* c = commands->replaceSymbol(WCursorPosition(w->listTexts().first().data(), 0), dropOf(file));
        if (!c)
            return false;
        // push() runs the command at once and can leave the count unchanged, when the command
        // merges into the one below or marks itself obsolete. It also deletes undone steps first:
        // with one step done and one undone, the count is 2 before and 2 after, so this check
        // works only when nothing waits to be redone.
        const int before = m_services->stack.count();
        m_services->stack.push(c);
        return m_services->stack.count() == before + 1;
    }
    // Looks in the stored document, not in the drawables picword() uses. Null when the body
    // element at p is of another kind; the callers' dynamic_cast then gives null too and their
    // QVERIFY stops the test.
    const WCmlContentElement* element(int p, int s, int e) const
    {
        const auto* cp = dynamic_cast<const WCmlCP*>(m_doc->cmlStore()->cml().body().elements().at(p));
        return cp ? cp->sentences().at(s).elements().at(e) : nullptr;
    }
    QString shownSymbol(int paragraph, int word) const
    {
        const WPicword* w = picword(paragraph, word);
        return w->cmlSymbols().isEmpty() ? QString() : w->cmlSymbols().first().main();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString program = m_dir.filePath(QStringLiteral("program/"));
        QDir().mkpath(program);
        QDir().mkpath(picturesFolder());
        QFile manifest(program + QStringLiteral("directories.xml"));
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write("<manifest><directories><PellixPictures>" + QFile::encodeName(picturesFolder())
                       + "</PellixPictures></directories></manifest>");
        manifest.close();
        m_directories = std::make_unique<WDirectoryProvider>(QStringLiteral("replacetest"), false, program);
        // The provider is set before the cache is constructed. The manifest was closed above, so
        // all of it is on disk by now.
        WResourceCache::setDirectoryProvider(m_directories.get());
        m_cache = std::make_unique<WResourceCache>();
        WServiceRegistry::provide<WResourceCache>(m_cache.get());
    }
    void cleanupTestCase()
    {
        // The registry was given a bare pointer, so the cache is withdrawn before it is destroyed.
        // The provider goes last, once the static pointer to it is cleared.
        WServiceRegistry::withdraw<WResourceCache>(m_cache.get());
        m_cache.reset();
        WResourceCache::setDirectoryProvider(nullptr);
        m_directories.reset();
    }
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_wordlists = std::make_unique<WLocalWordlistStore>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 9000, 4000);
        m_doc->setWordlistStore(m_wordlists.get());
        m_doc->placeCursor(0, 0);
        // Each \n ends a paragraph, so shownText() gives "the Cat, sat |on the mat |". The comma
        // belongs to the word "Cat,": it must be stripped for the wordlist but kept in the text.
        m_doc->processStringInput(QStringLiteral("the Cat, sat\non the mat\n"));
        // Lets work queued by the typing run now, so that it does not land in the middle of a
        // test.
        QCoreApplication::processEvents();
        // Drops the typing steps: the tests count steps from 0 and take command(0) as the drop.
        m_services->stack.clear();
    }
    void cleanup()
    {
        // The commands go first, while the document and the wordlist they worked on still exist;
        // the rest follows in reverse order of init().
        m_services->stack.clear();
        m_doc.reset();
        m_wordlists.reset();
        m_services.reset();
    }

    void wordlistWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::newRow("plain") << "cat" << "cat";
        QTest::newRow("capitals") << "Cat" << "cat";
        QTest::newRow("punctuation at both ends") << "\"Cat,\"" << "cat";
        QTest::newRow("inner punctuation stays") << "don't!" << "don't";
        // Stripping both ends would leave nothing here, so the text itself serves as the word.
        QTest::newRow("punctuation only is kept as it is") << "?!" << "?!";
    }
    void wordlistWords()
    {
        QFETCH(QString, text);
        QTEST(nsCmdSubdocument::WCmdReplaceSymbol::wordlistWord(text), "word");
    }

    // Where the picture lies decides how the entry holds it: by its marked
    // path, or inside the entry as an attachment the document names
    // through the entry.
    void theWordTakesThePicture_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::newRow("a picture of the picture folders") << true;
        QTest::newRow("a picture from elsewhere") << false;
    }
    void theWordTakesThePicture()
    {
        QFETCH(bool, marked);
        const QString file =
            makePicture((marked ? picturesFolder() : elsewhere()) + QStringLiteral("my cat.svg"), "orange");
        QVERIFY(!file.isEmpty());
        QCOMPARE(picword(0, 1)->getAllText().trimmed(), QStringLiteral("Cat,"));
        const QString before = documentXml(*m_doc);
        const QString symbolBefore = shownSymbol(0, 1);

        QVERIFY(drop(0, 1, file));
        const auto* cmd = static_cast<const nsCmdSubdocument::WCmdReplaceSymbol*>(m_services->stack.command(0));
        QVERIFY(cmd->isDone());
        QCOMPARE(cmd->word(), QStringLiteral("cat"));

        // The entry: the word, and the picture by path or inside it.
        QCOMPARE(m_wordlists->customWordlist().size(), 1);
        const WWordlistEntry& entry = m_wordlists->customWordlist().first();
        QCOMPARE(entry.uuid(), cmd->entry());
        QCOMPARE(entry.word(), QStringLiteral("cat"));
        QCOMPARE(entry.symbols().size(), 1);
        QString expectedShown;
        if (marked) {
            QVERIFY(entry.customGraphics().isEmpty());
            // Without this, an encodeGraphicPath() that gave the path back unchanged would pass
            // the next check.
            QVERIFY(entry.symbols().first().main() != file);
            QCOMPARE(entry.symbols().first().main(), WResourceCache::encodeGraphicPath(file, true));
            expectedShown = entry.symbols().first().main();
        } else {
            QCOMPARE(entry.customGraphics().size(), 1);
            QCOMPARE(entry.customGraphics().first().data(), squareSvg("orange"));
            QCOMPARE(entry.customGraphics().first().type(), WWordlistGraphicAttachment::SVG);
            // Inside the entry the attachment's id is enough; the document's symbol also needs the
            // wordlist and the entry in front of it, as put together next.
            QCOMPARE(entry.symbols().first().main(), entry.customGraphics().first().uuid().toString());
            expectedShown = QLatin1String(customWordlist) + entry.uuid().toString()
                            + entry.customGraphics().first().uuid().toString();
        }

        // The word's element: two readings, the new one first and preferred,
        // its word naming the entry; the word as it was second.
        const auto* list = dynamic_cast<const WCmlAltList*>(element(0, 0, 1));
        QVERIFY(list);
        QCOMPARE(list->alternatives().size(), 2);
        QVERIFY(list->alternatives().at(0).preferred());
        QVERIFY(!list->alternatives().at(1).preferred());
        const auto* given = dynamic_cast<const WCmlCMap*>(list->alternatives().at(0).elements().at(0));
        QVERIFY(given);
        // The reading keeps the text as typed, capital and comma included; only baseWord() has the
        // stripped form "cat".
        QCOMPARE(given->text(), QStringLiteral("Cat,"));
        QCOMPARE(given->concepts().size(), 1);
        QCOMPARE(given->concepts().at(0).pos(), QStringLiteral("WLWORD"));
        QCOMPARE(given->concepts().at(0).wordlistEntry(), entry.uuid());
        QCOMPARE(given->concepts().at(0).baseWord(), QStringLiteral("cat"));
        // The picword shows the picture; the other words are as they were.
        QTRY_COMPARE(shownSymbol(0, 1), expectedShown);
        QCOMPARE(shownText(*m_doc), QStringLiteral("the Cat, sat |on the mat |"));
        const QString after = documentXml(*m_doc);

        // The second round shows that a redone step can be undone again just as exactly, not only
        // the step as first pushed.
        for (int round = 0; round < 2; ++round) {
            m_services->stack.undo();
            QCOMPARE(documentXml(*m_doc), before);
            QTRY_COMPARE(shownSymbol(0, 1), symbolBefore);
            m_services->stack.redo();
            QCOMPARE(documentXml(*m_doc), after);
            QTRY_COMPARE(shownSymbol(0, 1), expectedShown);
        }
        // Undo and redo made no second entry.
        QCOMPARE(m_wordlists->customWordlist().size(), 1);
    }

    // A second picture on the same word adds a third reading in front; each
    // step undoes to exactly the text before it.
    void aSecondPictureAddsAReadingInFront()
    {
        const QString first = makePicture(picturesFolder() + QStringLiteral("one.svg"), "red");
        const QString second = makePicture(picturesFolder() + QStringLiteral("two.svg"), "blue");
        const QString none = documentXml(*m_doc);
        QVERIFY(drop(1, 2, first));
        const QString one = documentXml(*m_doc);
        QVERIFY(drop(1, 2, second));
        const QString two = documentXml(*m_doc);
        // One reading from each drop and the word as typed make three, in one list rather than a
        // list inside a list.
        const auto* list = dynamic_cast<const WCmlAltList*>(element(1, 0, 2));
        QVERIFY(list);
        QCOMPARE(list->alternatives().size(), 3);
        QVERIFY(list->alternatives().at(0).preferred());
        QTRY_COMPARE(shownSymbol(1, 2), WResourceCache::encodeGraphicPath(second, true));
        // Both drops are on "mat", yet each makes an entry of its own.
        QCOMPARE(m_wordlists->customWordlist().size(), 2);

        // The steps come off one at a time, so the state between them is checked too: the first
        // picture must show again, not the symbol the word began with.
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), one);
        QTRY_COMPARE(shownSymbol(1, 2), WResourceCache::encodeGraphicPath(first, true));
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), none);
        m_services->stack.redo();
        m_services->stack.redo();
        QCOMPARE(documentXml(*m_doc), two);
    }

    // The same word elsewhere in the document keeps its own reading; only
    // the word dropped on changes.
    void onlyTheWordDroppedOnChanges()
    {
        const QString file = makePicture(picturesFolder() + QStringLiteral("the.svg"), "green");
        QVERIFY(drop(1, 0, file));
        QVERIFY(dynamic_cast<const WCmlAltList*>(element(1, 0, 0)));
        QVERIFY(dynamic_cast<const WCmlCMap*>(element(0, 0, 0)));
    }

    // Drops that give the word nothing make no step.
    void dropsThatChangeNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("no picture in the drop") << "paragraph";
        QTest::newRow("a picture file that is not there") << "missing";
    }
    void dropsThatChangeNothing()
    {
        QFETCH(QString, what);
        const QString before = documentXml(*m_doc);
        // dropOf() can only make a picture, so the XML of an empty paragraph is built here and
        // given straight to the factory, which has to answer with no command.
        if (what == QLatin1String("paragraph")) {
            WParagraph p;
            QString xml;
            WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(&p)});
            WPicword* w = picword(0, 1);
            QVERIFY(!WDropCommandFactory::current()->replaceSymbol(WCursorPosition(w->listTexts().first().data(), 0),
                                                                   xml));
        } else {
            QVERIFY(!drop(0, 1, elsewhere() + QStringLiteral("gone.png")));
        }
        QCOMPARE(m_services->stack.count(), 0);
        QCOMPARE(documentXml(*m_doc), before);
        // An entry made before the drop was turned down would stay in the wordlist with no step to
        // undo it.
        QVERIFY(m_wordlists->customWordlist().isEmpty());
    }
};

PARLANCE_TEST(tst_ReplaceSymbol)
#include "tst_ReplaceSymbol.moc"
