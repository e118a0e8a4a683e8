#include "WTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"
#include "WGraphic.h"
#include "WPicword.h"
#include "WStoreFixture.h"
#include "WSymbol.h"
#include "WText.h"

namespace {
WCml oneEmptyParagraph()
{
    WCml document;
    WCmlCS sentence;
    sentence.elements().append(new WCmlCMap);
    WCmlCP paragraph;
    paragraph.sentences().append(sentence);
    document.body().elements().append(new WCmlCP(paragraph));
    return document;
}

// The index of the first word of paragraph 0 with that text.
WCmlParserIndex wordIndex(const WDocumentCmlStore& store, const QString& text)
{
    const WCmlParserIndex paragraph = store.rootIndex().getChild(0);
    const auto* cp = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(0));
    if (!cp)
        return WCmlParserIndex();
    for (int s = 0; s < cp->sentences().size(); ++s) {
        const WCmlContentElementList& elements = cp->sentences().at(s).elements();
        for (int e = 0; e < elements.size(); ++e)
            if (auto* map = dynamic_cast<const WCmlCMap*>(elements.at(e)); map && map->text().trimmed() == text)
                return paragraph.getChild(s).getChild(e);
    }
    return WCmlParserIndex();
}
} // namespace

// A picword that shows a word of the document store: its runs and settings
// come from the store's formatting record of the word, its symbols from the
// store's cache, and a change of the record reaches it when it is rebuilt.
class tst_StorePicwords : public QObject
{
    Q_OBJECT
    WStoreFixture* m_symboliser = nullptr;

private slots:
    void initTestCase()
    {
        m_symboliser = new WStoreFixture;
        QString why;
        if (!m_symboliser->install(why))
            QSKIP(qPrintable(why));
    }
    void cleanupTestCase() { delete m_symboliser; }

    void picwordFollowsTheStore()
    {
        WDocumentCmlStore store;
        store.setCml(oneEmptyParagraph());
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        const QString text = QStringLiteral("The dogs ran home.");
        store.symboliseParagraph(store.rootIndex().getChild(0), text);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);

        const WCmlParserIndex dogs = wordIndex(store, QStringLiteral("dogs"));
        QVERIFY(dogs.isValid());
        WPicword picword;
        picword.setupEmpty(false, true);
        picword.setSeePlurals(true);
        picword.setCmapIndex(dogs);
        picword.cmapModified();
        QCOMPARE(picword.getAllText().trimmed(), QString("dogs"));
        QVERIFY(!picword.listSymbols().isEmpty());
        QCOMPARE(picword.getPartOfSpeech(WCml::English_UK), QString("NOUN"));
        WSymbol* symbol = picword.listSymbols().first();

        // Bold with plurals hidden: the record's change reaches the picword
        // when it is rebuilt; its symbols stay the same drawables.
        WCmlElementFormattingInfo record;
        QVERIFY(store.wordFormatting(dogs, record));
        QVERIFY(!record.segments().isEmpty());
        for (auto& segment : record.segments()) {
            segment.data.weight = 75;
            segment.data.qualifierFlags = 4;
        }
        QVERIFY(store.setFormatting(store.flatIndexOf(dogs), record));
        picword.cmapModified();
        QCOMPARE(picword.getText(0)->getFormatting().weight, 75);
        QCOMPARE(picword.seePlurals(), 0);
        QCOMPARE(picword.listSymbols().first(), symbol);
        QVERIFY(!symbol->showPlural());
        picword.refetchSymbols();
        QCOMPARE(picword.listSymbols().first(), symbol);
    }

    // A word tied to the store (setCmapIndex) follows the changes told of
    // its word; one linked without following them (linkCmapIndex, as a
    // region links its words) or untied does not, and tied again it follows
    // them once more.
    void picwordFollowsItsWordOnlyWhileTied()
    {
        WDocumentCmlStore store;
        store.setCml(oneEmptyParagraph());
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        store.symboliseParagraph(store.rootIndex().getChild(0), QStringLiteral("The dogs ran home."));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        const WCmlParserIndex dogs = wordIndex(store, QStringLiteral("dogs"));
        QVERIFY(dogs.isValid());
        WPicword picword;
        picword.setupEmpty(false, true);
        // The weight the word shows once its record's weight changed and the
        // change was told.
        const auto shownAfter = [&](int weight) {
            WCmlElementFormattingInfo record;
            if (!store.wordFormatting(dogs, record))
                return -1;
            for (auto& segment : record.segments())
                segment.data.weight = weight;
            if (!store.setFormatting(store.flatIndexOf(dogs), record))
                return -1;
            emit const_cast<WCmlParserIndex&>(picword.cmapIndex()).dataChanged();
            return picword.getText(0) ? picword.getText(0)->getFormatting().weight : -1;
        };
        picword.setCmapIndex(dogs);
        picword.cmapModified();
        QCOMPARE(shownAfter(75), 75);
        picword.linkCmapIndex(dogs);
        QCOMPARE(shownAfter(50), 75);
        picword.setCmapIndex(dogs);
        QCOMPARE(shownAfter(50), 50);
        picword.setCmapIndex(WCmlParserIndex());
        QCOMPARE(shownAfter(75), 50);
        picword.setCmapIndex(dogs);
        QCOMPARE(shownAfter(75), 75);
    }
};

PARLANCE_TEST(tst_StorePicwords)
#include "tst_StorePicwords.moc"
