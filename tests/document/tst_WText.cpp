/*
 * Checks that WText runs with equal font settings hold one shared QFont, and that their widths
 * stay right when text or settings change. Runs are made under a local parent, given settings and
 * text, and compared with each other or with a QFontMetrics measure taken in the test. Sharing is
 * tested by QFont::isCopyOf, which asks for the same underlying data and not just equal values.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WText.h"
#include "WTextFormattingInfo.h"

#include <QFontMetrics>
#include <QTest>
#include <memory>

// Lets the formatting travel in a test data column, which stores its values by meta-type. It has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(WTextFormattingInfo)

namespace {
// Colour and shadow are fixed here because they do not affect the font; a row that needs others
// changes them on its copy.
WTextFormattingInfo formatting(const QString& face, int size, int weight, bool italic, bool underline)
{
    return WTextFormattingInfo(face, size, weight, italic, underline, false, QColor(0, 0, 0));
}
} // namespace

// A run of text's font: runs in equal settings share one, and each
// setting that shows makes a font of its own.
class tst_WText : public QObject
{
    Q_OBJECT
    std::unique_ptr<WDrawingScope> m_scope;
private slots:
    void init() { m_scope = std::make_unique<WDrawingScope>(); }
    void cleanup() { m_scope.reset(); }

    void runsShareTheFontOfTheirSettings_data()
    {
        QTest::addColumn<WTextFormattingInfo>("other");
        QTest::addColumn<bool>("shared");
        // Must equal the base in the test function below, since each row is this base with one
        // aspect changed.
        const WTextFormattingInfo base = formatting(QStringLiteral("DejaVu Sans"), 70, 50, false, false);
        QTest::newRow("the same") << base << true;
        // Colour and shadow are drawn, not part of the font.
        WTextFormattingInfo coloured = base;
        coloured.colour = QColor(200, 0, 0);
        coloured.shadow = true;
        QTest::newRow("another colour, shadowed") << coloured << true;
        // The font knows three weights; two weights of one of them share it.
        QTest::newRow("a weight of the same class") << formatting(QStringLiteral("DejaVu Sans"), 70, 60, false, false)
                                                    << true;
        QTest::newRow("bold") << formatting(QStringLiteral("DejaVu Sans"), 70, 75, false, false) << false;
        QTest::newRow("light") << formatting(QStringLiteral("DejaVu Sans"), 70, 30, false, false) << false;
        QTest::newRow("another size") << formatting(QStringLiteral("DejaVu Sans"), 90, 50, false, false) << false;
        QTest::newRow("italic") << formatting(QStringLiteral("DejaVu Sans"), 70, 50, true, false) << false;
        QTest::newRow("underlined") << formatting(QStringLiteral("DejaVu Sans"), 70, 50, false, true) << false;
        QTest::newRow("another face") << formatting(QStringLiteral("DejaVu Serif"), 70, 50, false, false) << false;
    }
    void runsShareTheFontOfTheirSettings()
    {
        QFETCH(WTextFormattingInfo, other);
        QFETCH(bool, shared);
        const WTextFormattingInfo base = formatting(QStringLiteral("DejaVu Sans"), 70, 50, false, false);
        // Owns the runs and deletes them when the test ends, also when a failed check returns
        // early.
        QObject parent;
        auto* first = new WText(&parent);
        first->setFormatting(base);
        first->setText(QStringLiteral("giraffe "));
        auto* second = new WText(&parent);
        second->setFormatting(other);
        second->setText(QStringLiteral("giraffe "));
        QCOMPARE(second->font().isCopyOf(first->font()), shared);
        // Each has the font its own settings give, shared or not.
        for (const auto& [text, format] : {std::pair{first, base}, std::pair{second, other}}) {
            const QFont& font = text->font();
            // QFont gives back the family that was asked for, not the one the system found, so
            // this holds on a machine without the face.
            QCOMPARE(font.family(), format.face);
            QCOMPARE(font.pixelSize(), format.size);
            QCOMPARE(font.weight(), format.weight >= 63   ? QFont::Bold
                                    : format.weight <= 37 ? QFont::Light
                                                          : QFont::Normal);
            QCOMPARE(font.italic(), format.italic);
            QCOMPARE(font.underline(), format.underline);
        }
        // Only shared fonts promise equal sizes. Fonts that differ may still measure the same, so
        // nothing is claimed about them.
        if (shared)
            QCOMPARE(second->contentsSize(), first->contentsSize());
    }

    // A run given other settings leaves the font it shared as it was.
    void aRunChangedLeavesTheSharedFontAlone()
    {
        QObject parent;
        const WTextFormattingInfo plain = formatting(QStringLiteral("DejaVu Sans"), 70, 50, false, false);
        auto* kept = new WText(&parent);
        kept->setFormatting(plain);
        kept->setText(QStringLiteral("zebra"));
        const QSize size = kept->contentsSize();
        auto* changed = new WText(&parent);
        changed->setFormatting(plain);
        changed->setText(QStringLiteral("zebra"));
        // The two must share at the start; without that, the checks on the kept run would pass
        // without proving anything.
        QVERIFY(changed->font().isCopyOf(kept->font()));
        changed->setFormatting(formatting(QStringLiteral("DejaVu Sans"), 140, 75, true, true));
        QVERIFY(!changed->font().isCopyOf(kept->font()));
        QCOMPARE(kept->font().pixelSize(), 70);
        QCOMPARE(kept->font().weight(), QFont::Normal);
        QVERIFY(!kept->font().italic());
        QCOMPARE(kept->contentsSize(), size);
        QVERIFY(changed->contentsSize().width() > size.width());
        // A new run in the first settings shares the font the first keeps.
        auto* again = new WText(&parent);
        // Comes after the other run has moved on, so it shows that the change did not replace the
        // font kept for these settings.
        again->setFormatting(plain);
        QVERIFY(again->font().isCopyOf(kept->font()));
    }

    // A line's right edge is where its last word's text ends, spaces
    // around it left out, as measured in the run's font now (after the
    // text or the settings changed too).
    void widthWithoutSurroundingSpaces_data()
    {
        // A null second text and a size of 0 both mean no change, so the first seven rows measure
        // the run just as it was made.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("size");
        QTest::newRow("a word") << QStringLiteral("giraffe") << QString() << 0;
        QTest::newRow("a space after") << QStringLiteral("giraffe ") << QString() << 0;
        QTest::newRow("spaces after") << QStringLiteral("giraffe \t ") << QString() << 0;
        QTest::newRow("spaces before and after") << QStringLiteral("  giraffe ") << QString() << 0;
        // Only the outer spaces are left out; the one between the words is part of the width.
        QTest::newRow("two words") << QStringLiteral("tall giraffe ") << QString() << 0;
        QTest::newRow("only spaces") << QStringLiteral("   ") << QString() << 0;
        QTest::newRow("nothing") << QString() << QString() << 0;
        QTest::newRow("text changed") << QStringLiteral("cat ") << QStringLiteral("elephants ") << 0;
        QTest::newRow("text changed to spaces first") << QStringLiteral("cat ") << QStringLiteral(" elephants ") << 0;
        QTest::newRow("larger") << QStringLiteral("giraffe ") << QString() << 140;
    }
    void widthWithoutSurroundingSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, then);
        QFETCH(int, size);
        QObject parent;
        auto* run = new WText(&parent);
        run->setFormatting(formatting(QStringLiteral("DejaVu Sans"), 70, 50, false, false));
        run->setText(text);
        // Measured before any change, so that a width kept from this call would be caught as out
        // of date below.
        const int before = run->widthSpecial();
        // Tests for null and not for empty, so a row could still ask for a change to an empty
        // text.
        if (!then.isNull())
            run->setText(then);
        if (size > 0)
            run->setFormatting(formatting(QStringLiteral("DejaVu Sans"), size, 50, false, false));
        const QString shown = run->text().trimmed();
        // The expected width is measured afresh from the trimmed text in the run's present font.
        // For spaces only, or no text, that is 0.
        QCOMPARE(run->widthSpecial(), QFontMetrics(run->font()).horizontalAdvance(shown));
        if (!shown.isEmpty())
            QVERIFY(run->widthSpecial() > 0);
        // Going from 70 to 140 must widen the text, which also shows that the new size reached the
        // font that the expected width is measured with.
        if (size > 0)
            QVERIFY(run->widthSpecial() > before);
    }
};

PARLANCE_TEST(tst_WText)
#include "tst_WText.moc"
