/*
 * Turns English text into laid-out paragraphs and checks them in two ways: by comparing the
 * geometry of words and symbols, and by drawing them for comparison with stored images. One
 * symboliser is opened for the whole run and supplies both the CML and the symbols; without it the
 * tests are skipped. Sizes, font and drawing scope are set up afresh around each test. Tests reach
 * their paragraph through a shared builder, which applies optional settings before the words are
 * put in.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCreateDetails.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSymbol.h"
#include "WText.h"

#include <QTest>
#include <memory>

// Real English sentences, symbolised in process over the shipped database,
// laid out as paragraphs and drawn against small reference images.
class tst_ParagraphPixels : public QObject
{
    Q_OBJECT
    std::unique_ptr<WEnglishSymboliser> m_symboliser;
    std::unique_ptr<WDrawingScope> m_scope;
    WCreateDetails m_saved;

    // The first paragraph of the text's CML, as a laid-out paragraph.
    std::unique_ptr<WParagraph> build(const QString& text, int width, void (*setUp)(WParagraph&) = nullptr)
    {
        WCml cml;
        QString error;
        // A failure here only warns; if no paragraph results, the code below still returns a
        // laid-out paragraph without words, and the calling test's own checks have to catch it.
        if (!m_symboliser->toCml(text, cml, &error))
            qWarning("%s", qPrintable(error));
        const WCmlCP* cp = nullptr;
        // The !cp condition ends the search at the first paragraph; body elements of other kinds
        // cast to null and are passed over.
        for (int i = 0; i < cml.body().elements().size() && !cp; ++i)
            cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(i));
        auto p = std::make_unique<WParagraph>();
        // The offset of 4 leaves a margin in the drawn images, which are therefore 8 larger than
        // the paragraph: 4 + 260 + 4 = 268.
        p->setGeometry(4, 4, width, 10);
        if (setUp)
            setUp(*p);
        if (cp)
            p->setFromCml(*cp, m_symboliser.get());
        p->layout();
        return p;
    }

private slots:
    void initTestCase()
    {
        QString why;
        // Skipping in initTestCase() skips the whole class, so the tests can use m_symboliser
        // without a null check.
        m_symboliser = WEnglishSymboliser::open(&why);
        if (!m_symboliser)
            QSKIP(qPrintable(why));
    }
    void init()
    {
        m_saved = WCreateDetails::current();
        // Text 16 and symbols 36 drawable units high.
        WCreateDetails::current().size = 200;
        // The scale is the same as for the text: 200 / 12.5 = 16 and 450 / 12.5 = 36.
        WCreateDetails::current().symbolHeight = 450;
        WCreateDetails::current().potentialSymbolHeight = 450;
        // The face is fixed because glyph shapes and widths affect both the line breaks and the
        // reference images.
        WCreateDetails::current().face = QStringLiteral("DejaVu Sans");
        m_scope = std::make_unique<WDrawingScope>();
    }
    void cleanup()
    {
        m_scope.reset();
        WCreateDetails::current() = m_saved;
    }

    void symbolsStandAboveTheirWords()
    {
        auto p = build(QStringLiteral("The cat sat on the mat."), 400);
        // Every word with a concept has symbols; each symbol lies above its
        // word's text inside the picword.
        int withSymbols = 0;
        // Gathered only so that a failed count below can say which words were made.
        QStringList words;
        for (const QPointer<WPicword>& w : p->listPicwords()) {
            words << w->getAllText();
            if (w->listSymbols().isEmpty())
                continue;
            ++withSymbols;
            const WText* run = w->getText(0);
            // The symbol may reach into the top quarter of the text box. With a run 16 high
            // starting at 40, the limit is 40 + 4 = 44, so a bottom of 43 passes and 44 fails.
            for (WSymbol* s : w->listSymbols())
                QVERIFY2(s->geometry().bottom() < run->geometry().top() + run->height() / 4,
                         qPrintable(w->getAllText()));
        }
        // Without this count the loop would pass even if no word had received a symbol.
        QVERIFY2(withSymbols >= 3, qPrintable(words.join('|')));
        QCOMPARE(p->getAllText().simplified(), QString("The cat sat on the mat."));
    }

    void sentencesWrapIntoLines()
    {
        auto p = build(QStringLiteral("The cat sat on the mat. I like to eat red apples and green pears."), 260);
        QVERIFY(p->isWrapped());
        QString message;
        QVERIFY2(WDocumentImages::matchesReference(WDocumentImages::draw(*p, QSize(268, p->height() + 8)),
                                                   "paragraph-wrapped", 60, 120, &message),
                 qPrintable(message));
    }

    // The plural and past-tense marks of real words, shown and hidden.
    void qualifierMarks_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void qualifierMarks()
    {
        QFETCH(bool, shown);
        auto p = build(QStringLiteral("The dogs walked."), 260);
        for (const QPointer<WPicword>& w : p->listPicwords()) {
            // Both rows turn these on, so the images differ only through the code applied next: 60
            // when shown, 20 when hidden, the bits 8 and 32 making the difference.
            w->setSeePlurals(true);
            w->setSeeTense(true);
            // Plural and tense set; their values shown or hidden.
            w->applyQualifierCode(shown ? (4 | 8 | 16 | 32) : (4 | 16));
        }
        // build() laid the paragraph out before the marks were set, so it needs another layout to
        // take them into account.
        p->layout();
        QString message;
        QVERIFY2(WDocumentImages::matchesReference(WDocumentImages::draw(*p, QSize(268, p->height() + 8)),
                                                   shown ? "paragraph-qualifiers-shown" : "paragraph-qualifiers-hidden",
                                                   60, 120, &message),
                 qPrintable(message));
    }

    void centredTextOnTopWithBullet()
    {
        auto p = build(QStringLiteral("We go to school by bus."), 260, [](WParagraph& para) {
            para.setAlign(nsParagraph::AlignCentre);
            para.setTextOnTop(true);
            para.setBullet(true);
        });
        // Text on top: the words' text lies above their symbols.
        for (const QPointer<WPicword>& w : p->listPicwords()) {
            // The bullet is a picword in the same list but not a word of the sentence, and words
            // without symbols have nothing to compare.
            if (w->listSymbols().isEmpty() || w->isBullet())
                continue;
            QVERIFY(w->getText(0)->geometry().top() < w->listSymbols().first()->geometry().top());
        }
        QString message;
        QVERIFY2(WDocumentImages::matchesReference(WDocumentImages::draw(*p, QSize(268, p->height() + 8)),
                                                   "paragraph-centred-bullet", 60, 120, &message),
                 qPrintable(message));
    }

    void textRoundAPicture()
    {
        auto p = build(QStringLiteral("The dog likes to run in the park with a red ball."), 300, [](WParagraph& para) {
            para.setWordWrap(nsParagraph::TextRightOfGraphics);
            // Made without a parent and handed over by addGraphic(); as this runs before the words
            // are put in, the first layout already has to flow them round the picture.
            auto* g = new WGraphic;
            g->setFilename(WTestPictures::mulberry("dog"));
            g->setGeometry(0, 0, 60, 60);
            para.addGraphic(g);
        });
        QString message;
        // The paragraph is 300 wide here, so the image is 4 + 300 + 4 = 308.
        QVERIFY2(WDocumentImages::matchesReference(WDocumentImages::draw(*p, QSize(308, p->height() + 8)),
                                                   "paragraph-round-picture", 60, 120, &message),
                 qPrintable(message));
    }
};

PARLANCE_TEST(tst_ParagraphPixels)
#include "tst_ParagraphPixels.moc"
