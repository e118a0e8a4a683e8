#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdBold.h"
#include "WCmdChangeAllSize.h"
#include "WCmdChangeDemos.h"
#include "WCmdChangeDemosAtPoint.h"
#include "WCmdChangeDims.h"
#include "WCmdChangeDimsAtPoint.h"
#include "WCmdChangeErEst.h"
#include "WCmdChangeErEstAtPoint.h"
#include "WCmdChangeGraphicSize.h"
#include "WCmdChangePicwordShowInColor.h"
#include "WCmdChangePicwordShowSymbols.h"
#include "WCmdChangePlurals.h"
#include "WCmdChangePluralsAtPoint.h"
#include "WCmdChangePronouns.h"
#include "WCmdChangePronounsAtPoint.h"
#include "WCmdChangeSyScSt.h"
#include "WCmdChangeTense.h"
#include "WCmdChangeTenseAtPoint.h"
#include "WCmdFontAtPoint.h"
#include "WCmdFontChangeAll.h"
#include "WCmdFontColor.h"
#include "WCmdFontFacename.h"
#include "WCmdFontSize.h"
#include "WCmdItalic.h"
#include "WCmdLineColor.h"
#include "WCmdLineColorAtPoint.h"
#include "WCmdShadow.h"
#include "WCmdShowSymbols.h"
#include "WCmdSkinTone.h"
#include "WCmdSkinToneAtPoint.h"
#include "WCmdSymInColour.h"
#include "WCmdUnderline.h"
#include "WCmlElementFormattingInfo.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WTextFormattingInfo.h"
#include "WXmlSerializer.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// Builds a command over the range or for the picword.
using MakeFormattingCommand = std::function<QUndoCommand*(WSubdocument*, const WDocumentRange&, WPicword*)>;

// Stands in for the managers in arrow mode, where there is no typing point.
class WArrowModeServices : public WEditorServices
{
public:
    int interactMode() const override { return 0; }
};
} // namespace

Q_DECLARE_METATYPE(MakeFormattingCommand)
using ReadSegmentData = std::function<QString(const WCmlElementFormattingInfo::TextFormattingSegmentData&)>;
Q_DECLARE_METATYPE(ReadSegmentData)

// The font, colour, symbol display and qualifier commands over a range and
// at one picword. The words start out formatted differently from each
// other, so an undo that put one value back over the whole range, or took
// the opposite of the new value as the old one, would show in the
// document's stored form.
class tst_FormattingCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    WCreateDetails m_savedDetails;

    WDocumentRange range(int c0, int c1) const
    {
        return WDocumentRange(WCursorPosition(m_doc.get(), 0, c0), WCursorPosition(m_doc.get(), 0, c1));
    }
    WPicword* picword(int w) const { return m_doc->listParagraphs().at(0)->listPicwords().at(w); }
    const WCmlElementFormattingInfo::TextFormattingSegmentData& data(int w) const
    {
        const int flat = m_doc->elementOfPath(m_doc->wordPath(0, w));
        return m_doc->cmlStore()->formattingLayer().at(flat).segments().first().data;
    }
    void makeDocument()
    {
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
        // "ab cd ef gh": characters 0-1, 3-4, 6-7 and 9-10.
        m_doc->processStringInput(QStringLiteral("ab cd ef gh"));
        WSubdocument::FontChange first;
        first.weight = 75;
        first.italic = 1;
        first.erEst = 1;
        m_doc->applyFontChange(first, range(0, 2));
        WSubdocument::FontChange second;
        second.skinTone = 3;
        second.lineColour = QColor(Qt::red);
        second.plurals = 1;
        second.dims = 0;
        second.inColour = 0;
        m_doc->applyFontChange(second, range(3, 5));
        WSubdocument::FontChange third;
        third.showSymbols = 0;
        third.size = 14;
        third.tense = 1;
        m_doc->applyFontChange(third, range(6, 8));
    }

private slots:
    void init()
    {
        m_savedDetails = WCreateDetails::current();
        m_services = std::make_unique<WEditorServices>();
        makeDocument();
    }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
        WCreateDetails::current() = m_savedDetails;
    }

    // Each command over "b cd e" (from inside the first word to inside the
    // third) or at the second word "cd"; clears: undo takes the highlight
    // away.
    void undoAndRedoAreExact_data()
    {
        QTest::addColumn<MakeFormattingCommand>("make");
        QTest::addColumn<bool>("clears");
        using namespace nsCmdSubdocument;
        auto row = [](const char* name, bool clears, MakeFormattingCommand make) {
            QTest::newRow(name) << make << clears;
        };
        row("bold", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdBold(d, true, r); });
        row("not bold", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdBold(d, false, r); });
        row("italic", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdItalic(d, true, r); });
        row("underline", true,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdUnderline(d, true, r); });
        row("shadow", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdShadow(d, true, r); });
        row("face", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) {
            return new WCmdFontFacename(d, QStringLiteral("Serif"), r);
        });
        row("size", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdFontSize(d, 20, r); });
        row("colour", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) {
            return new WCmdFontColor(d, r, QColor(Qt::blue));
        });
        row("skin tone", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdSkinTone(d, 5, r); });
        row("hide symbols", true,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdShowSymbols(d, false, r); });
        row("show symbols", true,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdShowSymbols(d, true, r); });
        row("symbols in colour", true,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdSymInColour(d, true, r); });
        row("font dialog", true, [](WSubdocument* d, const WDocumentRange& r, WPicword*) {
            return new WCmdFontChangeAll(d, QStringLiteral("Serif"), 18, 75, 0, 1, r);
        });
        row("line colour", true,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdLineColor(d, r, QColor(Qt::green)); });
        row("symbols, colour and skin", false, [](WSubdocument* d, const WDocumentRange& r, WPicword*) {
            return new WCmdChangeSyScSt(d, true, true, 1, r, QColor(Qt::yellow));
        });
        row("all sizes", true,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdChangeAllSize(d, 24, 2250, r); });
        row("symbol size", true,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdChangeGraphicSize(d, 2250, r); });
        row("comparatives", false,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdChangeErEst(d, false, r); });
        row("tense", false, [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdChangeTense(d, false, r); });
        row("plurals", false,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdChangePlurals(d, true, r); });
        row("pronouns", false,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdChangePronouns(d, true, r); });
        row("diminutives", false,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdChangeDims(d, true, r); });
        row("demonstratives", false,
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdChangeDemos(d, true, r); });

        row("font at the point", true, [](WSubdocument* d, const WDocumentRange&, WPicword* w) {
            return new WCmdFontAtPoint(d, QString(), -1, 1, -1, -1, QColor(), -1, w->listTexts().first(), 0, 0);
        });
        row("line colour at the point", true,
            [](WSubdocument* d, const WDocumentRange&, WPicword* w) { return new WCmdLineColorAtPoint(d, QColor(Qt::blue), w); });
        row("skin tone at the point", true,
            [](WSubdocument* d, const WDocumentRange&, WPicword* w) { return new WCmdSkinToneAtPoint(d, 0, w); });
        row("comparatives at the point", true,
            [](WSubdocument* d, const WDocumentRange&, WPicword* w) { return new WCmdChangeErEstAtPoint(d, true, w); });
        row("tense at the point", true,
            [](WSubdocument* d, const WDocumentRange&, WPicword* w) { return new WCmdChangeTenseAtPoint(d, true, w); });
        // "cd" has its plurals on already: switching them on again is no change.
        row("plurals at the point", true,
            [](WSubdocument* d, const WDocumentRange&, WPicword* w) { return new WCmdChangePluralsAtPoint(d, false, w); });
        row("pronouns at the point", true,
            [](WSubdocument* d, const WDocumentRange&, WPicword* w) { return new WCmdChangePronounsAtPoint(d, true, w); });
        row("diminutives at the point", true,
            [](WSubdocument* d, const WDocumentRange&, WPicword* w) { return new WCmdChangeDimsAtPoint(d, true, w); });
        row("demonstratives at the point", true,
            [](WSubdocument* d, const WDocumentRange&, WPicword* w) { return new WCmdChangeDemosAtPoint(d, false, w); });
        row("picword in colour", false,
            [](WSubdocument*, const WDocumentRange&, WPicword* w) { return new WCmdChangePicwordShowInColor(w, true); });
        row("picword symbols hidden", false,
            [](WSubdocument*, const WDocumentRange&, WPicword* w) { return new WCmdChangePicwordShowSymbols(w, false); });
    }
    void undoAndRedoAreExact()
    {
        QFETCH(MakeFormattingCommand, make);
        QFETCH(bool, clears);
        const QString before = documentXml(*m_doc);
        const WDocumentRange r = range(1, 7);
        m_doc->setHighlightedRange(r);
        // The cursor moves away: commands at the point keep their picword.
        QUndoCommand* command = make(m_doc.get(), r, picword(1));
        m_doc->placeCursor(0, 10);
        m_services->stack.push(command);
        const QString after = documentXml(*m_doc);
        QVERIFY2(after != before, "the command changed nothing");
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
        QCOMPARE(m_doc->isHighlight(), !clears);
        m_services->stack.redo();
        QCOMPARE(documentXml(*m_doc), after);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
        // The word after the range was never touched.
        QCOMPARE(data(3).weight, 50);
    }

    // Undo draws the words again at once: every run of the words the
    // command changed shows the font it showed before, without waiting for
    // another change of the paragraph. The last word has no font of its own
    // (as words the symboliser remade may have), so it is drawn in the font
    // of new text, which the command changes too.
    void undoRedrawsAtOnce_data()
    {
        QTest::addColumn<MakeFormattingCommand>("make");
        QTest::addColumn<bool>("atPoint");
        using namespace nsCmdSubdocument;
        auto row = [](const char* name, MakeFormattingCommand make) {
            QTest::newRow(name) << make << false;
        };
        row("bold", [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdBold(d, true, r); });
        row("italic", [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdItalic(d, true, r); });
        row("underline",
            [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdUnderline(d, true, r); });
        row("shadow", [](WSubdocument* d, const WDocumentRange& r, WPicword*) { return new WCmdShadow(d, true, r); });
        row("face", [](WSubdocument* d, const WDocumentRange& r, WPicword*) {
            return new WCmdFontFacename(d, QStringLiteral("Serif"), r);
        });
        QTest::newRow("bold at the typing point") << MakeFormattingCommand([](WSubdocument* d, const WDocumentRange&, WPicword*) {
            return new WCmdFontAtPoint(d, QString(), -1, 1, -1, -1, QColor(), -1, nullptr, 0, 0);
        }) << true;
    }
    void undoRedrawsAtOnce()
    {
        QFETCH(MakeFormattingCommand, make);
        QFETCH(bool, atPoint);
        const auto drawn = [this] {
            QList<WTextFormattingInfo> out;
            for (const QPointer<WPicword>& w : m_doc->listParagraphs().at(0)->listPicwords())
                for (const QPointer<WText>& t : w->listTexts())
                    out.append(t->getFormatting());
            return out;
        };
        using Segment = WCmlElementFormattingInfo::TextFormattingSegment;
        const int last = m_doc->elementOfPath(m_doc->wordPath(0, 3));
        WCmlElementFormattingInfo unset;
        unset.segments().append(Segment(WCmlElementFormattingInfo::TextFormattingSegmentData(), QStringLiteral("gh")));
        // New text in a plain font (the fixture left it bold and italic).
        WCreateDetails plain = WCursorKeeper::current()->createDetails();
        plain.weight = 50;
        plain.italic = false;
        WCursorKeeper::current()->setCreateDetails(plain);
        m_doc->restoreFormattingState({qMakePair(last, unset)});
        m_doc->placeCursor(0, atPoint ? 11 : 10);
        const QList<WTextFormattingInfo> before = drawn();
        m_services->stack.push(make(m_doc.get(), range(9, 11), nullptr));
        if (!atPoint)
            QVERIFY2(drawn() != before, "the command drew nothing new");
        m_services->stack.undo();
        QCOMPARE(drawn(), before);
        m_services->stack.redo();
        m_services->stack.undo();
        QCOMPARE(drawn(), before);
    }

    // Undo of a bold range whose first word was bold leaves the others as
    // they were, not bold like the first.
    void undoKeepsEachWordsOwnValue()
    {
        m_services->stack.push(new nsCmdSubdocument::WCmdBold(m_doc.get(), false, range(0, 8)));
        QCOMPARE(data(0).weight, 50);
        m_services->stack.undo();
        QCOMPARE(data(0).weight, 75);
        QCOMPARE(data(1).weight, 50);
        QCOMPARE(data(2).weight, 50);
        // A qualifier put on where one word had it already: undo leaves
        // that word's on, the others off.
        m_services->stack.push(new nsCmdSubdocument::WCmdChangePlurals(m_doc.get(), true, range(0, 8)));
        m_services->stack.undo();
        QCOMPARE((data(1).qualifierFlags >> 2) & 3, 3);
        QCOMPARE((data(0).qualifierFlags >> 2) & 3, 0);
        QCOMPARE((data(2).qualifierFlags >> 2) & 3, 0);
    }

    void allSizesWithoutARangeChangeNothing()
    {
        const QString before = documentXml(*m_doc);
        m_doc->placeCursor(0, 4);
        m_services->stack.push(new nsCmdSubdocument::WCmdChangeAllSize(m_doc.get(), 30, 3000));
        QCOMPARE(documentXml(*m_doc), before);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
    }

    // Without a range the symbol size goes to the cursor's picword in text
    // mode, to the document's first one in arrow mode.
    void symbolSizeWithoutARange_data()
    {
        QTest::addColumn<bool>("arrowMode");
        QTest::addColumn<int>("changed");
        QTest::newRow("text mode") << false << 2;
        QTest::newRow("arrow mode") << true << 0;
    }
    void symbolSizeWithoutARange()
    {
        QFETCH(bool, arrowMode);
        QFETCH(int, changed);
        if (arrowMode) {
            m_doc.reset();
            m_services.reset();
            m_services = std::make_unique<WArrowModeServices>();
            makeDocument();
        }
        m_doc->placeCursor(0, 7);
        const QString before = documentXml(*m_doc);
        // A word without a size of its own shows the size of new text, which
        // the change at the point sets: it keeps the size it showed.
        const int newText = WCursorKeeper::current()->createDetails().symbolHeight;
        QList<int> heights;
        for (int w = 0; w < 4; ++w)
            heights << (data(w).symbolHeight == -1 ? newText : data(w).symbolHeight);
        m_services->stack.push(new nsCmdSubdocument::WCmdChangeGraphicSize(m_doc.get(), 1875));
        for (int w = 0; w < 3; ++w)
            QCOMPARE(data(w).symbolHeight, w == changed ? 1875 : heights.at(w));
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
    }

    // A symbol size goes to exactly the word at the typing point (and the
    // text typed next) or the words a selection touches, however the words
    // are made again afterwards: laid out in lines so narrow that every
    // word breaks into pieces, undone, or written out and read back into
    // another region. A word with no size of its own used to be made again
    // at the new size of new text; the pieces of a broken word used to
    // stand for the words after it.
    void aSymbolSizeReachesExactlyItsWords_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("from"); // -1: at the typing point, in "cd"
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("changed");
        QTest::newRow("at the point") << false << -1 << -1 << QList<int>{1};
        QTest::newRow("at the point, words broken") << true << -1 << -1 << QList<int>{1};
        QTest::newRow("a broken word selected") << true << 0 << 2 << QList<int>{0};
        QTest::newRow("from one broken word into the next") << true << 1 << 4 << QList<int>{0, 1};
        QTest::newRow("inside the second piece of a word") << true << 4 << 5 << QList<int>{1};
    }
    void aSymbolSizeReachesExactlyItsWords()
    {
        QFETCH(bool, narrow);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, changed);
        // Each word's text and the symbol heights its picwords show (one
        // for a word in one piece or in pieces of one size).
        const auto shown = [](const WSubdocument& doc) {
            QList<QPair<QString, QList<int>>> words;
            QList<int> last;
            const QList<QPointer<WPicword>>& picwords = doc.listParagraphs().at(0)->listPicwords();
            for (int k = 0; k < picwords.size(); ++k) {
                const QList<int> path = doc.wordPath(0, k);
                if (k == 0 || path != last)
                    words.append(qMakePair(QString(), QList<int>()));
                last = path;
                words.last().first += picwords.at(k)->getAllText();
                if (!words.last().second.contains(picwords.at(k)->symbolHeight()))
                    words.last().second.append(picwords.at(k)->symbolHeight());
            }
            QStringList out;
            for (const auto& word : std::as_const(words)) {
                QString line = word.first.trimmed();
                for (int height : word.second)
                    line += QLatin1Char(' ') + QString::number(height);
                out << line;
            }
            return out;
        };
        const auto broken = [this] { return m_doc->listParagraphs().at(0)->listPicwords().size() > 4; };
        if (narrow) {
            m_doc->setDocumentWidth(1);
            QCoreApplication::processEvents();
            QVERIFY(broken());
        }
        m_doc->placeCursor(0, 4);
        const QStringList before = shown(*m_doc);
        QCOMPARE(before, QStringList({"ab 3000", "cd 3000", "ef 0", "gh 3000"}));
        QStringList expected = before;
        for (int w : changed)
            expected[w] = expected.at(w).section(QLatin1Char(' '), 0, 0) + QStringLiteral(" 1875");
        m_services->stack.push(from < 0 ? new nsCmdSubdocument::WCmdChangeGraphicSize(m_doc.get(), 1875)
                                        : new nsCmdSubdocument::WCmdChangeGraphicSize(m_doc.get(), 1875, range(from, to)));
        QCoreApplication::processEvents();
        QCOMPARE(broken(), narrow);
        QCOMPARE(shown(*m_doc), expected);

        WXmlSerializer out;
        m_doc->saveData(out);
        m_doc->saveChildren(out);
        WSubdocument copy(nullptr, nullptr, true);
        copy.setGeometry(0, 0, 20000, 4000);
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.document().documentElement());
        QVERIFY(copy.loadData(in));
        QVERIFY(copy.loadChildren(in));
        QCOMPARE(shown(copy), expected);

        m_services->stack.undo();
        QCoreApplication::processEvents();
        QCOMPARE(shown(*m_doc), before);
    }

    // A symbol setting chosen at the typing point goes to the word there
    // and to the empty word after it, which the text typed next goes into.
    // With the word broken over lines, from whichever piece the cursor is
    // in, "after it" is after the whole word: the setting used to go to the
    // next piece of the same word and miss the empty word.
    void aSettingAtThePointReachesTheWordAfter_data()
    {
        using Data = WCmlElementFormattingInfo::TextFormattingSegmentData;
        using Read = ReadSegmentData;
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("at"); // cursor, in "ab elephants "
        QTest::addColumn<bool>("piecesAfter"); // more of the word after the cursor's piece
        QTest::addColumn<MakeFormattingCommand>("make");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("expected");
        const MakeFormattingCommand skin = [](WSubdocument* d, const WDocumentRange&, WPicword* w) {
            return new nsCmdSubdocument::WCmdSkinToneAtPoint(d, 4, w);
        };
        const Read skinRead = [](const Data& d) { return QString::number(d.skinTone); };
        const MakeFormattingCommand line = [](WSubdocument* d, const WDocumentRange&, WPicword* w) {
            return new nsCmdSubdocument::WCmdLineColorAtPoint(d, QColor(Qt::blue), w);
        };
        const Read lineRead = [](const Data& d) { return d.lineColor.isValid() ? d.lineColor.name() : QString(); };
        const MakeFormattingCommand plurals = [](WSubdocument* d, const WDocumentRange&, WPicword* w) {
            return new nsCmdSubdocument::WCmdChangePluralsAtPoint(d, true, w);
        };
        const Read pluralsRead = [](const Data& d) { return QString::number((d.qualifierFlags >> 2) & 3); };
        const MakeFormattingCommand size = [](WSubdocument* d, const WDocumentRange&, WPicword*) {
            return new nsCmdSubdocument::WCmdChangeGraphicSize(d, 1875);
        };
        const Read sizeRead = [](const Data& d) { return QString::number(d.symbolHeight); };
        QTest::newRow("skin tone, word whole") << false << 5 << false << skin << skinRead << "4";
        QTest::newRow("skin tone, first piece") << true << 4 << true << skin << skinRead << "4";
        QTest::newRow("skin tone, middle piece") << true << 7 << true << skin << skinRead << "4";
        QTest::newRow("skin tone, last piece") << true << 12 << false << skin << skinRead << "4";
        QTest::newRow("line colour, first piece") << true << 4 << true << line << lineRead << "#0000ff";
        QTest::newRow("plurals, first piece") << true << 4 << true << plurals << pluralsRead << "3";
        QTest::newRow("symbol size, first piece") << true << 4 << true << size << sizeRead << "1875";
    }
    void aSettingAtThePointReachesTheWordAfter()
    {
        using Read = ReadSegmentData;
        QFETCH(bool, narrow);
        QFETCH(int, at);
        QFETCH(bool, piecesAfter);
        QFETCH(MakeFormattingCommand, make);
        QFETCH(Read, read);
        QFETCH(QString, expected);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("ab elephants "));
        if (narrow)
            m_doc->setDocumentWidth(1);
        QCoreApplication::processEvents();
        const QList<QPointer<WPicword>>& picwords = m_doc->listParagraphs().at(0)->listPicwords();
        const int last = int(picwords.size()) - 1;
        QCOMPARE(picwords.at(last)->getAllText(), QString());
        m_doc->placeCursor(0, at);
        WPicword* target = WCursorKeeper::current()->cursorPicword();
        QVERIFY(target);
        const int k = int(picwords.indexOf(target));
        // The piece the cursor is in: the pieces after it up to the empty
        // word continue the word.
        QCOMPARE(k + 1 < last, piecesAfter);
        for (int piece = k + 1; piece < last; ++piece)
            QVERIFY(picwords.at(piece)->partialCmapStartChar() > 0);
        // The words by their place in the text: the command makes the
        // pieces again.
        const QList<int> word = m_doc->wordPath(0, k);
        const QList<int> emptyWord = m_doc->wordPath(0, last);
        QVERIFY(word != emptyWord);
        const auto wordData = [this, &read](const QList<int>& path) {
            const int flat = m_doc->elementOfPath(path);
            const QVector<WCmlElementFormattingInfo>& layer = m_doc->cmlStore()->formattingLayer();
            return flat >= 0 && flat < layer.size() && !layer.at(flat).segments().isEmpty()
                ? read(layer.at(flat).segments().first().data)
                : QStringLiteral("none");
        };
        const QString before = documentXml(*m_doc);
        QVERIFY(wordData(emptyWord) != expected);

        m_services->stack.push(make(m_doc.get(), WDocumentRange(), target));
        QCOMPARE(wordData(word), expected);
        QCOMPARE(wordData(emptyWord), expected);
        const QString after = documentXml(*m_doc);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
        m_services->stack.redo();
        QCOMPARE(documentXml(*m_doc), after);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
    }

    void aGoneRegionIsLeftAlone()
    {
        m_services->stack.push(new nsCmdSubdocument::WCmdBold(m_doc.get(), true, range(0, 5)));
        m_services->stack.push(new nsCmdSubdocument::WCmdChangeTenseAtPoint(m_doc.get(), true, picword(0)));
        // The other document open, with the cursor: not a word of it is
        // formatted by the steps of the region that went.
        WBystanderDocument other;
        const QString before = other.state();
        m_doc.reset();
        m_services->stack.undo();
        m_services->stack.undo();
        QCOMPARE(m_services->stack.index(), 0);
        QCOMPARE(other.state(), before);
        m_services->stack.redo();
        m_services->stack.redo();
        QCOMPARE(m_services->stack.index(), 2);
        QCOMPARE(other.state(), before);
    }
};

PARLANCE_TEST(tst_FormattingCommands)
#include "tst_FormattingCommands.moc"
