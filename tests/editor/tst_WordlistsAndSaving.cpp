/*
 * Drives a WSubdocument through its wordlist calls and its save and load calls, then checks the
 * outcome in a WLocalWordlistStore or in a second subdocument. Qt Test runs init before and
 * cleanup after each test function, and again for each data row, so a test starts with an empty
 * store attached to a new document. Words and symbols go in through the document, while the
 * resulting entries are read straight from the store. The later tests leave the store alone and
 * look at serialised properties, leading levels and paragraph removal.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WLocalWordlistStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WWordlistEntry.h"
#include "WWordlistGraphicAttachment.h"
#include "WXmlSerializer.h"

#include <QTest>
#include <memory>

// Words given to a wordlist and taken back, and a text region written to
// and read from its stored form.
class tst_WordlistsAndSaving : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    std::unique_ptr<WLocalWordlistStore> m_store;

    // Keeps the order of the names, which the tests rely on when they read symbols back by index.
    static WCmlChildObjectList<WCmlSymbol> symbols(const QStringList& names)
    {
        WCmlChildObjectList<WCmlSymbol> out;
        for (const QString& n : names) {
            WCmlSymbol s;
            s.setMain(n);
            out.append(s);
        }
        return out;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
        m_store = std::make_unique<WLocalWordlistStore>(nullptr);
        // The document gets a bare pointer; m_store keeps ownership, so the store has to outlive
        // the document's use of it.
        m_doc->setWordlistStore(m_store.get());
    }
    void cleanup()
    {
        // The cursor was placed in m_doc, so it is cleared while that document still exists. The
        // document then goes before the store it points to; leaving this to the member destructors
        // would destroy the store first, since they run in reverse order of declaration.
        WCursorKeeper::current()->clearCursor();
        m_doc.reset();
        m_store.reset();
        m_services.reset();
    }

    void wordsAreNormalised_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stored");
        // The outer space and exclamation mark go and the capital is lowered, but the apostrophe
        // inside the word stays.
        QTest::newRow("space, capital, apostrophe, exclamation") << " Don't!" << "don't";
        QTest::newRow("quotes round a word") << "\"(Cat)\"" << "cat";
        // Nothing is left of this word, yet an entry is still added, with an empty word and a
        // valid identifier.
        QTest::newRow("only punctuation") << "?!." << "";
    }
    void wordsAreNormalised()
    {
        QFETCH(QString, word);
        QFETCH(QString, stored);
        const QUuid id = m_doc->assignToWordList(symbols({QStringLiteral("cat.svg")}), word);
        QVERIFY(!id.isNull());
        QCOMPARE(m_store->customWordlist().size(), 1);
        QCOMPARE(m_store->customWordlist().first().word(), stored);
        QCOMPARE(m_store->customWordlist().first().uuid(), id);
    }

    void aPictureNotFoundKeepsItsSymbol()
    {
        // A wordlist picture name whose entry does not exist: the symbol
        // keeps its name rather than becoming a null identifier.
        const QString missing = QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}")
            + QUuid::createUuid().toString() + QUuid::createUuid().toString();
        // A braced UUID string has 38 characters, and three of them make 114. The name is
        // therefore well formed, and the lookup fails only because the store holds no such entry.
        QCOMPARE(missing.size(), 114);
        m_doc->assignToWordList(symbols({missing, QStringLiteral("plain/dog.svg")}), QStringLiteral("dog"));
        const WWordlistEntry entry = m_store->customWordlist().first();
        QCOMPARE(entry.symbols().size(), 2);
        QCOMPARE(entry.symbols().at(0).main(), missing);
        QVERIFY(entry.symbols().at(0).main() != QUuid().toString());
        QCOMPARE(entry.symbols().at(1).main(), QStringLiteral("plain/dog.svg"));
        QVERIFY(entry.customGraphics().isEmpty());
    }

    void aPictureOfACustomEntryTravelsWithTheNewEntry()
    {
        WWordlistGraphicAttachment picture(QByteArray("<svg/>"), WWordlistGraphicAttachment::Type(0));
        picture.setUuid(QUuid::createUuid());
        WWordlistEntry owner(QStringLiteral("hen"), QString(), symbols({QStringLiteral("hen.svg")}), 0,
                             QUuid::createUuid());
        owner.addCustomGraphic(picture);
        m_store->addCustomWordlistEntry(owner);
        // The name is a fixed prefix, then the identifier of the owning entry, then that of the
        // picture within it. Both must match what was put in the store above.
        const QString name = QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}") + owner.uuid().toString()
            + picture.uuid().toString();
        WWordlistGraphicAttachment found;
        QVERIFY(m_doc->syncGetWordlistAttachment(found, name));
        QCOMPARE(found.uuid(), picture.uuid());
        m_doc->assignToWordList(symbols({name}), QStringLiteral("chicken"));
        // The owner was added first, so the new entry is the last one.
        const WWordlistEntry added = m_store->customWordlist().last();
        QCOMPARE(added.word(), QStringLiteral("chicken"));
        // The long name has been replaced by the picture's own identifier, which now refers to the
        // graphic carried in the new entry instead of the one in "hen".
        QCOMPARE(added.symbols().at(0).main(), picture.uuid().toString());
        QCOMPARE(added.customGraphics().size(), 1);
    }

    void badPictureNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        const QString good = QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}")
            + QUuid::createUuid().toString() + QUuid::createUuid().toString();
        // One character short of the full 114.
        QTest::newRow("113 characters") << good.left(113);
        // Swapping the first character keeps the length at 114, so this row differs from a
        // well-formed name only in its opening brace.
        QTest::newRow("starting with a parenthesis") << QString(QLatin1Char('(') + good.mid(1));
        QTest::newRow("a plain path") << "pictures/cat.svg";
    }
    void badPictureNamesAreRefused()
    {
        QFETCH(QString, name);
        WWordlistGraphicAttachment found;
        QVERIFY(!m_doc->syncGetWordlistAttachment(found, name));
    }

    void removingTakesTheEntryBackByItsIdentifier()
    {
        // Two entries for the same word; taking back the second leaves the
        // first.
        const QUuid first = m_doc->assignToWordList(symbols({QStringLiteral("a.svg")}), QStringLiteral("Cat"));
        const QUuid second = m_doc->assignToWordList(symbols({QStringLiteral("b.svg")}), QStringLiteral("cat"));
        QCOMPARE(m_store->customWordlist().size(), 2);
        // The word is normalised here as well, so "CAT!" matches the stored "cat". Both entries
        // have that word, and the symbol b.svg is what singles out the second.
        m_doc->removeFromWordList(symbols({QStringLiteral("b.svg")}), QStringLiteral("CAT!"));
        QCOMPARE(m_store->customWordlist().size(), 1);
        QCOMPARE(m_store->customWordlist().first().uuid(), first);
        // The second entry has already gone, so removing it by identifier reports false; the first
        // is still there and reports true.
        QVERIFY(!m_doc->removeFromWordList(second));
        QVERIFY(m_doc->removeFromWordList(first));
        QVERIFY(m_store->customWordlist().isEmpty());
    }

    void aPlainDocumentAddsNothing()
    {
        // Detaches the store from the document only. m_store still owns it, so it can be checked
        // afterwards for stray entries.
        m_doc->setWordlistStore(nullptr);
        QVERIFY(m_doc->assignToWordList(symbols({QStringLiteral("a.svg")}), QStringLiteral("cat")).isNull());
        QVERIFY(m_store->customWordlist().isEmpty());
    }

    void savedAndLoaded()
    {
        m_doc->processStringInput(QStringLiteral("ab cd\nef"));
        m_doc->setSeeTense(false);
        m_doc->setSkinTone(3);
        m_doc->setClickAction(2);
        // The line break in the input makes two paragraphs, so index 1 is the one holding "ef".
        m_doc->listParagraphs().at(1)->setIndent(2);
        WXmlSerializer out;
        const QDomElement root = out.currentNode();
        m_doc->saveData(out);
        m_doc->saveChildren(out);

        WSubdocument copy(nullptr, nullptr, true);
        // Loading starts from the text of the saved document, not from the live nodes, and the new
        // serializer has to be set on the root element before anything is read.
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.document().documentElement());
        QVERIFY(copy.loadData(in));
        QVERIFY(copy.loadChildren(in));
        // The bar falls where the line break was typed.
        QCOMPARE(documentWords(copy), QStringLiteral("ab,cd,|ef"));
        QVERIFY(!copy.seeTense());
        QCOMPARE(copy.skinTone(), 3);
        QCOMPARE(copy.clickAction(), 2);
        QCOMPARE(copy.listParagraphs().at(1)->indent(), 2);
        Q_UNUSED(root);
    }

    void aBrokenChainOfItemsStopsButTheRestLoads()
    {
        // "LeadingV" is left out on purpose between "LeadingH" and "DocumentWidth".
        WXmlSerializer out;
        out.addDataItem(QStringLiteral("LeadingH"), 4);
        out.addDataItem(QStringLiteral("DocumentWidth"), 777);
        out.addDataItem(QStringLiteral("SeePlurals"), false);
        WSubdocument copy(nullptr, nullptr, true);
        // Taken before loading, to show later that the stored 777 was not applied.
        const int width = copy.documentWidth();
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.document().documentElement());
        // A false result does not mean that nothing was loaded: the item before the gap is kept,
        // and "SeePlurals", which is outside the broken chain, is still read.
        QVERIFY(!copy.loadData(in));
        QCOMPARE(copy.horzLeading(), 4);
        QCOMPARE(copy.documentWidth(), width); // after the missing "LeadingV"
        QVERIFY(!copy.seePlurals());
    }

    void leadingLevels()
    {
        QCOMPARE(m_doc->calculateIPLeading(2), 30);
        // Level 5 has no leading of its own and gives 0.
        QCOMPARE(m_doc->calculateIPLeading(5), 0);
        QCOMPARE(m_doc->ipLeadingFromBase(), 1);
        // Takes a level, not a distance: level 3 reads back as 40 from ipLeading and as 3 from
        // ipLeadingFromBase.
        m_doc->setIPLeading(3);
        QCOMPARE(m_doc->ipLeading(), 40);
        QCOMPARE(m_doc->ipLeadingFromBase(), 3);
        QCOMPARE(WSubdocument::getBestAspect(2.0, 0.5, 1.0), 0.5);
        // Here the first argument comes back unchanged, whereas 2.0 above was replaced by 0.5.
        QCOMPARE(WSubdocument::getBestAspect(1.2, 0.5, 1.0), 1.2);
    }

    void paragraphListEdgesChangeNothing()
    {
        m_doc->processStringInput(QStringLiteral("ab\ncd"));
        const int count = int(m_doc->listParagraphs().size());
        // Valid indexes run from 0 to count - 1, so -1 and count are the nearest values outside on
        // either side.
        m_doc->removeParaAt(-1);
        m_doc->removeParaAt(count);
        QCOMPARE(m_doc->listParagraphs().size(), count);
    }
};

// The moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
PARLANCE_TEST(tst_WordlistsAndSaving)
#include "tst_WordlistsAndSaving.moc"
