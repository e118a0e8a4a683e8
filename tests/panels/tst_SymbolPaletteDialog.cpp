/*
 * Checks the dialog that lists the colours of a word's symbol picture and lets them be replaced.
 * SVG pictures with known colours at known places are written to a temporary directory and set on
 * a symbol in a fresh WPicword, from which the dialog is built. The tests drive the dialog through
 * its colour pickers or a simulated mouse click, then read back the colour pairs, the preview
 * rectangle or grabbed pixels. Tests that measure or click the preview first show the dialog and
 * wait until it is exposed, so that layout has taken place.
 */
#include "WTestRegistry.h"

#include "QtColorPicker.h"
#include "WCmlSymbol.h"
#include "WGraphic.h"
#include "WPicword.h"
#include "WSymbol.h"
#include "WSymbolPaletteDialog.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
// An SVG of the given size with one filled rectangle per colour, side by
// side, so that each colour is used by the picture.
QByteArray stripesSvg(const QList<QColor>& colours, int width, int height)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(width)
                     + "\" height=\"" + QByteArray::number(height) + "\">";
    const int n = int(colours.size());
    // Positions are worked out as doubles, so a width that does not divide evenly loses no pixels
    // to rounding down. Two colours at width 100 start at 0 and 50, each 50 wide; sixty at width
    // 600 are 10 wide each. With no colours the loop body, and so the division by n, is not
    // reached.
    for (int i = 0; i < n; ++i)
        svg += "<rect x=\"" + QByteArray::number(double(i) * width / n) + "\" y=\"0\" width=\""
               + QByteArray::number(double(width) / n) + "\" height=\"" + QByteArray::number(height)
               + "\" fill=\"" + colours.at(i).name().toLatin1() + "\" stroke=\"none\"/>";
    return svg + "</svg>";
}

QList<QColor> manyColours(int count)
{
    QList<QColor> out;
    // Red rises by 3 at each step, so no two entries are equal. Entry 59, the last of sixty, is
    // (187, 82, 135). A count above 82 would push red past 255 and give an invalid QColor.
    for (int i = 0; i < count; ++i)
        out << QColor(10 + i * 3, 200 - i * 2, (i * 37) % 256);
    return out;
}

// The first shown picker of that colour, or -1.
int pickerOf(const WSymbolPaletteDialog& dialog, const QColor& colour)
{
    for (int i = 0; i < dialog.pickers().size(); ++i)
        if (!dialog.pickers().at(i)->isHidden() && dialog.pickers().at(i)->currentColor() == colour)
            return i;
    return -1;
}

int shownPickers(const WSymbolPaletteDialog& dialog)
{
    int shown = 0;
    // isHidden() is asked instead of isVisible() because a child of a dialog not yet shown is
    // never visible, while it is hidden only when hidden itself. Callers can therefore count
    // before show().
    for (const QtColorPicker* picker : dialog.pickers())
        shown += (!picker->isHidden() && picker->isEnabled()) ? 1 : 0;
    return shown;
}
} // namespace

// The symbol palette: one button per colour of the word's symbol picture,
// the pairs a change leaves, the preview's shape, and a click on the
// preview opening the button of the colour under it.
class tst_SymbolPaletteDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A word whose one symbol shows the picture (no symbol when empty).
    std::unique_ptr<WPicword> word(const QByteArray& svg, const QString& name)
    {
        // Null and empty input differ: QByteArray() returns a word without a symbol, while
        // QByteArray("") passes the isNull() test and gives a symbol whose file name points at a
        // file that is not created here. A failed setup returns nullptr.
        auto picword = std::make_unique<WPicword>();
        if (svg.isNull())
            return picword;
        // The name becomes the file name, so tests and data rows with different names do not
        // overwrite each other's picture.
        const QString path = m_dir.filePath(name + QStringLiteral(".svg"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write(svg);
        // Written data may still sit in QFile's buffer, so the file is closed before its path is
        // handed to the graphic.
        file.close();
        auto* symbol = new WSymbol(picword.get());
        symbol->reconstruct(WCmlSymbol());
        if (!symbol->mainGraphic())
            return nullptr;
        symbol->mainGraphic()->setFilename(svg.isEmpty() ? m_dir.filePath(QStringLiteral("missing.svg")) : path);
        picword->appendSymbol(symbol);
        return picword;
    }

private slots:
    void buttonsForTheColours_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("shown");
        const QList<QColor> two{QColor(255, 0, 0), QColor(0, 0, 255)};
        QTest::newRow("two colours") << stripesSvg(two, 100, 100) << true << 2;
        QTest::newRow("no symbol") << QByteArray() << false << 0;
        QTest::newRow("picture cannot be read") << QByteArray("") << false << 0;
        // Only the first 56 colours get buttons.
        QTest::newRow("sixty colours") << stripesSvg(manyColours(60), 600, 100) << true << 56;
    }
    void buttonsForTheColours()
    {
        QFETCH(QByteArray, svg);
        QFETCH(bool, valid);
        QFETCH(int, shown);
        std::unique_ptr<WPicword> picword = word(svg, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(picword);
        WSymbolPaletteDialog dialog(picword.get());
        QCOMPARE(dialog.hasValidGraphic(), valid);
        // The number of pickers is the same whatever the picture holds; only how many are shown
        // and enabled varies, so size() says nothing about the colours found.
        QCOMPARE(dialog.pickers().size(), 56);
        // The picture's background may count as one more colour.
        if (shown == 56 || shown == 0)
            QCOMPARE(shownPickers(dialog), shown);
        else
            QVERIFY(shownPickers(dialog) >= shown && shownPickers(dialog) <= shown + 1);
        QVERIFY(dialog.colourPairs().isEmpty());
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Symbol Palette"));
        if (shown == 2) {
            QList<QColor> offered;
            for (const QtColorPicker* picker : dialog.pickers())
                if (!picker->isHidden())
                    offered << picker->currentColor();
            // indexOf() gives -1 for an absent colour, and -1 would pass the order check that
            // follows, so red has to be found first. An absent blue fails that check, as no found
            // index is below -1.
            QVERIFY(offered.indexOf(QColor(255, 0, 0)) >= 0);
            QVERIFY(offered.indexOf(QColor(255, 0, 0)) < offered.indexOf(QColor(0, 0, 255)));
        }
    }

    // Each step sets picker 0 to a colour; the pairs after all steps.
    void pairsFollowTheButtons_data()
    {
        QTest::addColumn<QList<QColor>>("steps");
        QTest::addColumn<int>("pairs");
        const QColor red(255, 0, 0);
        const QColor green(0, 255, 0);
        const QColor yellow(255, 255, 0);
        QTest::newRow("one change") << QList<QColor>{green} << 1;
        QTest::newRow("changed back to its own colour") << QList<QColor>{green, red} << 0;
        // A pair runs from the picture's own colour to the latest choice: red set to green and
        // then yellow must leave red to yellow, not green to yellow or two pairs.
        QTest::newRow("changed twice, one pair") << QList<QColor>{green, yellow} << 1;
        QTest::newRow("set to its own colour") << QList<QColor>{red} << 0;
    }
    void pairsFollowTheButtons()
    {
        QFETCH(QList<QColor>, steps);
        QFETCH(int, pairs);
        std::unique_ptr<WPicword> picword =
            word(stripesSvg({QColor(255, 0, 0), QColor(0, 0, 255)}, 100, 100), QStringLiteral("pairs"));
        WSymbolPaletteDialog dialog(picword.get());
        // The index is looked up once, before the steps, because after the first change this
        // picker no longer shows red and a new search would miss it.
        const int red = pickerOf(dialog, QColor(255, 0, 0));
        QVERIFY(red >= 0);
        for (const QColor& colour : steps)
            dialog.pickers().at(red)->setCurrentColor(colour);
        QCOMPARE(dialog.colourPairs().size(), pairs);
        // first() must not be called on an empty list, so the contents are compared only in the
        // rows that expect a pair.
        if (pairs == 1) {
            QCOMPARE(dialog.colourPairs().first().first, QColor(255, 0, 0));
            QCOMPARE(dialog.colourPairs().first().second, steps.last());
        }
        // The preview shows the replacement; the word's own symbol is not
        // touched before the caller applies the pairs.
        QCOMPARE(picword->listSymbols().first()->mainGraphic()->colorPairs().size(), 0);
        dialog.resize(485, 321);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage shot = dialog.grab().toImage();
        const QRect preview = dialog.previewRect();
        QVERIFY(!preview.isEmpty());
        const qreal ratio = shot.devicePixelRatio();
        // A quarter of the width and half the height is the middle of the left stripe, away from
        // the edge between the colours. The grabbed image counts device pixels, hence the ratio:
        // at ratio 2 the point (60, 80) is read at (120, 160).
        const QColor leftHalf = shot.pixelColor((preview.topLeft() + QPoint(preview.width() / 4, preview.height() / 2)) * ratio);
        QCOMPARE(leftHalf, steps.last());
    }

    void previewKeepsThePictureShape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("wide") << 300 << 100;
        QTest::newRow("tall") << 100 << 300;
        QTest::newRow("square") << 100 << 100;
    }
    void previewKeepsThePictureShape()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        std::unique_ptr<WPicword> picword = word(stripesSvg({QColor(255, 0, 0)}, width, height),
                                                 QString::fromLatin1(QTest::currentDataTag()));
        WSymbolPaletteDialog dialog(picword.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // repaint() paints at once instead of queueing an update, so the preview rectangle is read
        // after a finished paint.
        dialog.repaint();
        // The frame is found by its object name; renaming it in the dialog would make findChild()
        // return null here.
        const QRect frame = dialog.findChild<QFrame*>(QStringLiteral("previewFrame"))->geometry();
        const QRect preview = dialog.previewRect();
        // The longer side fills the frame less the 10-pixel margins.
        if (width > height)
            QCOMPARE(preview.width(), frame.width() - 20);
        else
            QCOMPARE(preview.height(), frame.height() - 20);
        // The picture's ratio holds for the preview with its margins added back, not for the bare
        // preview. A 300 by 100 picture may give a preview of 280 by 80: 300 / 100 is 3, while 280
        // / 80 would be 3.5. The tolerance takes up rounding to whole pixels.
        QVERIFY(qAbs(double(preview.width() + 20) / (preview.height() + 20) - double(width) / height) < 0.05);
        // One pixel of difference is allowed because QRect::center() rounds to whole pixels.
        QVERIFY(qAbs(preview.center().x() - frame.center().x()) <= 1);
        QVERIFY(qAbs(preview.center().y() - frame.center().y()) <= 1);
    }

    // A click on the preview opens the button of the colour under it, and
    // no button elsewhere.
    void clickOpensTheButtonOfTheColour_data()
    {
        QTest::addColumn<double>("x"); // fraction of the preview's width
        QTest::addColumn<bool>("inside");
        QTest::addColumn<QColor>("opened"); // invalid: none
        // The fractions 0.25 and 0.75 fall in the middle of each stripe, so rounding cannot move
        // the click onto the other colour.
        QTest::newRow("left stripe") << 0.25 << true << QColor(255, 0, 0);
        QTest::newRow("right stripe") << 0.75 << true << QColor(0, 0, 255);
        QTest::newRow("outside the preview") << 0.25 << false << QColor();
    }
    void clickOpensTheButtonOfTheColour()
    {
        QFETCH(double, x);
        QFETCH(bool, inside);
        QFETCH(QColor, opened);
        std::unique_ptr<WPicword> picword =
            word(stripesSvg({QColor(255, 0, 0), QColor(0, 0, 255)}, 200, 200), QStringLiteral("click"));
        WSymbolPaletteDialog dialog(picword.get());
        const int expected = opened.isValid() ? pickerOf(dialog, opened) : -1;
        // Without this check a colour that no picker shows would give -1, and the test would pass
        // when the click opened nothing.
        QVERIFY(!opened.isValid() || expected >= 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.repaint();
        const QRect preview = dialog.previewRect();
        // The outside point lies 5 pixels beyond the preview's bottom left corner, both to the
        // left and below.
        const QPoint at = inside ? QPoint(preview.left() + int(preview.width() * x), preview.center().y())
                                 : QPoint(preview.left() - 5, preview.bottom() + 5);
        // The timer has to be started before the click, because an open popup keeps mouseClick()
        // from returning. The lambda writes these two locals by reference.
        int seen = -1;
        bool looked = false;
        // The popup runs its own loop: note which is open, then close it.
        QTimer::singleShot(50, &dialog, [&] {
            for (int i = 0; i < dialog.pickers().size(); ++i)
                if (dialog.pickers().at(i)->popupVisible()) {
                    seen = i;
                    // Closing the popup ends its loop and lets mouseClick() return.
                    dialog.pickers().at(i)->hidePopup();
                }
            looked = true;
        });
        QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, at);
        // When no popup opens, the click returns before the timer has fired. Waiting for the flag
        // keeps the comparison from reading the initial -1 too early.
        QTRY_VERIFY_WITH_TIMEOUT(looked, 30000);
        QCOMPARE(seen, expected);
    }

    void addedColourIsOfferedByEveryButton()
    {
        std::unique_ptr<WPicword> picword =
            word(stripesSvg({QColor(255, 0, 0), QColor(0, 0, 255)}, 100, 100), QStringLiteral("added"));
        WSymbolPaletteDialog dialog(picword.get());
        const QColor added(12, 34, 56);
        const int before = int(dialog.pickers().first()->colors().size());
        // The same colour is added twice on purpose: the second call must not add another entry,
        // so the count rises by one, not two.
        dialog.updateColours(added);
        dialog.updateColours(added);
        for (const QtColorPicker* picker : dialog.pickers()) {
            // The count was taken from the first picker alone, so this also requires that the
            // pickers start with equally long lists.
            QCOMPARE(picker->colors().size(), before + 1);
            QCOMPARE(picker->colors().last().first, added);
        }
    }

    // With PARLANCE_DIALOG_PICTURES set, the dialog after one change is
    // saved there to be looked at.
    void picture()
    {
        std::unique_ptr<WPicword> picword = word(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"><rect width=\"200\" height=\"200\" "
            "fill=\"#ffffff\"/><circle cx=\"100\" cy=\"80\" r=\"50\" fill=\"#ffcc00\" stroke=\"#000000\" "
            "stroke-width=\"6\"/><rect x=\"40\" y=\"140\" width=\"120\" height=\"40\" fill=\"#3366cc\"/></svg>",
            QStringLiteral("picture"));
        WSymbolPaletteDialog dialog(picword.get());
        // The picture uses four colours: white, yellow, the circle's black outline and blue.
        QVERIFY(shownPickers(dialog) >= 4);
        for (QtColorPicker* picker : dialog.pickers())
            if (picker->currentColor() == QColor(0x33, 0x66, 0xcc))
                picker->setCurrentColor(QColor(220, 40, 40));
        // One pair shows that the blue was held by a single picker and that the others kept their
        // colours.
        QCOMPARE(dialog.colourPairs().size(), 1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPixmap shot = dialog.grab();
        const QString folder = qEnvironmentVariable("PARLANCE_DIALOG_PICTURES");
        // The dialog is grabbed on every run; only saving depends on the variable, which reads as
        // empty when unset.
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(shot.save(folder + QStringLiteral("/symbol-palette.png")));
        }
    }
};

// Q_OBJECT is used in a .cpp file here, so moc's output has to be included after the class.
PARLANCE_TEST(tst_SymbolPaletteDialog)
#include "tst_SymbolPaletteDialog.moc"
