/*
 * Checks how icons are found by name, drawn in each mode and state, and how the provider's
 * settings steer the choice. IconFolder fills a scratch folder with pictures of one solid colour
 * each, so a single pixel of a rendered icon tells which file it came from. Look-up is tested by
 * file name through InspectedProvider, painting through render() and COMPARE_PIXEL, and the two
 * icon engines also directly in addFile(). Files must be written before the icon is asked for,
 * because the look-up searches the folder at that moment.
 */
#include "WIconEngine.h"
#include "WIconProvider.h"
#include "WSvgIconEngine.h"
#include "WTestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The dialect is also the name of the sub-folder searched before the icons folder itself.
const QString kDialect = QStringLiteral("English_UK");

// Variant colours of the fixture's icons: every file is one solid colour, so
// a pixel tells which file was drawn.
const QColor kNormal(255, 0, 0);
const QColor kDisabled(0, 255, 0);
const QColor kActive(0, 0, 255);
const QColor kOn(255, 255, 0);
// Kept for files given to addFile(), so that they cannot be mistaken for the icon's own variants.
const QColor kAdded(0, 255, 255);

// A scratch icons folder: PNG pictures written through QImage and small SVG
// texts, at paths relative to the folder (sub-folders are made on demand).
class IconFolder
{
public:
    IconFolder() { QVERIFY(m_dir.isValid()); }

    // Absolute and ending in "/", so that the names the provider puts together can be compared as
    // plain strings with path().
    QString root() const { return QDir(m_dir.path()).absolutePath() + QLatin1Char('/'); }
    QString path(const QString& relative) const { return root() + relative; }

    // The folder has to be made first, as QImage::save() does not create one. A solid fill keeps
    // the colour exact at every size the icon is later scaled to.
    void png(const QString& relative, const QColor& color = kNormal, const QSize& size = QSize(16, 16))
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        makeFolder(relative);
        QVERIFY2(image.save(path(relative), "PNG"), qPrintable(relative));
    }

    // A square of the colour over the whole picture, or over its left half
    // only (the right half then stays transparent).
    void svg(const QString& relative, const QColor& color = kNormal, bool leftHalfOnly = false,
             const QSize& size = QSize(16, 16))
    {
        // The drawing keeps its full size and only the rectangle shrinks: 16 wide with
        // leftHalfOnly gives a rectangle of 8 and leaves x from 8 to 15 transparent.
        const int width = leftHalfOnly ? size.width() / 2 : size.width();
        // arg() replaces every place that has the lowest remaining number, so the width and height
        // each fill the attribute, the viewBox and, for the height, the rectangle too. The colour
        // is written as #rrggbb, without its alpha.
        write(relative, QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                       "viewBox=\"0 0 %1 %2\"><rect x=\"0\" y=\"0\" width=\"%3\" height=\"%2\" "
                                       "fill=\"%4\"/></svg>")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(width)
                            .arg(color.name())
                            .toUtf8());
    }

    // A picture of the file name's kind.
    void file(const QString& relative, const QColor& color = kNormal)
    {
        if (relative.endsWith(QLatin1String(".svg")))
            svg(relative, color);
        else
            png(relative, color);
    }

    // Takes raw bytes, so it serves both for SVG texts and for contents that are deliberately not
    // a picture.
    void write(const QString& relative, const QByteArray& bytes)
    {
        makeFolder(relative);
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Makes the folder above the file: for "English_UK/s_d_bold.png" that is English_UK, and for a
    // bare name the root, which exists already.
    void makeFolder(const QString& relative) { QDir(root()).mkpath(QFileInfo(path(relative)).path()); }

private:
    // The folder lives as long as this object, so it has to outlast the provider and the icons
    // that read from it; the tests declare it first.
    QTemporaryDir m_dir;
};

// The provider with its file look-up opened for inspection.
class InspectedProvider : public WIconProvider
{
public:
    using WIconProvider::WIconProvider;
    using WIconProvider::composeFilename;
    using WIconProvider::getIconFilenames;
};

// Scaling and blending round each channel, hence the small tolerance. The fixture's colours lie
// much further apart than 3, so one can't pass for another. Alpha is compared too, which tells a
// black pixel from a transparent one.
bool near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance
           && qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}

QString describe(const QColor& color)
{
    return QStringLiteral("(%1, %2, %3, alpha %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// A macro and not a function, so that a failure is reported at the caller's line and ends the test
// itself. The expected colour is evaluated twice, once to compare and once for the message, so it
// must have no side effects.
#define COMPARE_PIXEL(image, x, y, expected)                                                                       \
    do {                                                                                                          \
        const QColor actualPixel = (image).pixelColor((x), (y));                                                  \
        QVERIFY2(near(actualPixel, (expected)),                                                                    \
                 qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")                                       \
                                .arg(x)                                                                           \
                                .arg(y)                                                                           \
                                .arg(describe(actualPixel), describe(expected))));                                \
    } while (false)

const QColor kTransparent(0, 0, 0, 0);

// Opaque red greyed by the disabled overlay (180, 180, 180, alpha 220) laid
// "source atop": 180 * 220/255 + 255 * 35/255 = 190 for red, 155 elsewhere.
const QColor kGreyedRed(190, 155, 155);
// The same overlay on black: 180 * 220/255 + 0 * 35/255 = 155 in every channel.
const QColor kGreyedBlack(155, 155, 155);

// Asks for a pixmap of the given size and converts it to ARGB32, so that pixels read back with
// plain, not premultiplied, colour values and their alpha.
QImage render(const QIcon& icon, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon.pixmap(size, mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The data tables carry these enums as columns, which needs them known to the meta-type system.
// The macro specialises a template of Qt's and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QIcon::Mode)
Q_DECLARE_METATYPE(QIcon::State)

class tst_WIconProvider : public QObject
{
    Q_OBJECT
private slots:
    // Names are built from a prefix: "s_" for small, "d_" for dark, both as "s_d_", and none for
    // light and large. For one scheme and size the order is dialect folder SVG, dialect folder
    // PNG, icons folder SVG, icons folder PNG.
    void composeFilename_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expected");

        // Scheme and size travel through the table as plain ints and are cast back in the test,
        // which spares declaring two more types.
        const int dark = WIconProvider::DarkScheme, light = WIconProvider::LightScheme;
        const int small = WIconProvider::SmallIcons, large = WIconProvider::LargeIcons;
        QTest::newRow("dialect svg first")
            << QStringList{"English_UK/s_d_bold.svg", "English_UK/s_d_bold.png", "s_d_bold.svg"} << dark << small
            << "English_UK/s_d_bold.svg";
        QTest::newRow("dialect png before icons folder svg")
            << QStringList{"English_UK/s_d_bold.png", "s_d_bold.svg"} << dark << small << "English_UK/s_d_bold.png";
        QTest::newRow("icons folder when the dialect folder lacks it")
            << QStringList{"English_UK/other.png", "s_d_bold.png"} << dark << small << "s_d_bold.png";
        QTest::newRow("icons folder svg before png")
            << QStringList{"s_d_bold.svg", "s_d_bold.png"} << dark << small << "s_d_bold.svg";
        QTest::newRow("no dialect folder") << QStringList{"s_d_bold.png"} << dark << small << "s_d_bold.png";
        QTest::newRow("light small") << QStringList{"s_bold.png", "s_d_bold.png"} << light << small << "s_bold.png";
        QTest::newRow("dark large") << QStringList{"d_bold.png", "bold.png"} << dark << large << "d_bold.png";
        QTest::newRow("light large") << QStringList{"bold.png", "d_bold.png"} << light << large << "bold.png";
        // When no candidate exists the result is still a name, the last one tried, so a returned
        // path does not mean that the file is there.
        QTest::newRow("missing: last candidate, png in the icons folder")
            << QStringList{"English_UK/s_bold.png"} << dark << small << "s_d_bold.png";
        // A single look-up stays with the scheme and size asked for; falling back to others is the
        // work of getIconFilenames().
        QTest::newRow("other scheme's file is not this one's")
            << QStringList{"s_bold.svg"} << dark << small << "s_d_bold.png";
    }
    // The files are real but their content plays no part: only the name chosen is compared, as a
    // full path.
    void composeFilename()
    {
        QFETCH(QStringList, files);
        QFETCH(int, scheme);
        QFETCH(int, size);
        QFETCH(QString, expected);

        IconFolder folder;
        for (const QString& file : files)
            folder.file(file);
        const InspectedProvider provider(folder.root(), kDialect);
        QCOMPARE(provider.composeFilename(QStringLiteral("bold"), WIconProvider::IconScheme(scheme),
                                          WIconProvider::IconSize(size)),
                 folder.path(expected));
    }

    // The icons folder may be given without its final "/"; without any icons
    // folder nothing is looked for (and nothing in the current folder found).
    void iconsFolderForms()
    {
        IconFolder folder;
        folder.png(QStringLiteral("bold.png"));
        const InspectedProvider noSlash(folder.root().chopped(1), QString());
        QCOMPARE(noSlash.composeFilename(QStringLiteral("bold"), WIconProvider::LightScheme,
                                         WIconProvider::LargeIcons),
                 folder.path(QStringLiteral("bold.png")));

        // The current folder is moved to where bold.png lies. If an empty icons folder were simply
        // put before the name, "bold.png" would be found there by accident.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.root()));
        const InspectedProvider none{QString(), QString()};
        const QString found = none.composeFilename(QStringLiteral("bold"), WIconProvider::LightScheme,
                                                   WIconProvider::LargeIcons);
        const bool iconIsNull = none.icon(QStringLiteral("bold")).isNull();
        const bool pixmapIsNull = none.pixmap(QStringLiteral("bold")).isNull();
        // The results are collected first and tested only after the folder is restored, because a
        // failing QVERIFY returns at once and would leave later tests in a folder that is about to
        // be deleted.
        QDir::setCurrent(previous);
        QVERIFY(found.isEmpty());
        QVERIFY(iconIsNull);
        QVERIFY(pixmapIsNull);
    }

    // Gives the order of the fallback for dark and small: s_d_, then s_ (light), then d_ (large),
    // then no prefix. The variants are then looked for beside the file that was found.
    void getIconFilenames_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("on");

        // The provider asks for dark, small icons throughout.
        QTest::newRow("current scheme and size")
            << QStringList{"s_d_bold.png", "s_bold.png", "d_bold.png", "bold.png"} << "s_d_bold.png" << ""
            << "" << "";
        QTest::newRow("then the light scheme")
            << QStringList{"s_bold.png", "d_bold.png", "bold.png"} << "s_bold.png" << "" << "" << "";
        QTest::newRow("then the large size") << QStringList{"d_bold.png", "bold.png"} << "d_bold.png" << ""
                                             << "" << "";
        QTest::newRow("then light and large") << QStringList{"bold.png"} << "bold.png" << "" << "" << "";
        // Both folders are searched for one prefix before the next prefix is tried, so the right
        // scheme and size in the icons folder beats a light one in the dialect folder.
        QTest::newRow("a step's icons folder before the next step's dialect folder")
            << QStringList{"English_UK/s_bold.svg", "s_d_bold.png"} << "s_d_bold.png" << "" << "" << "";
        // Variants never stand in for a missing normal file: without one, all four names are
        // empty.
        QTest::newRow("nothing: all empty although variants exist")
            << QStringList{"bold_disabled.png", "s_d_bold_on.png"} << "" << "" << "" << "";
        QTest::newRow("all variants beside the normal file")
            << QStringList{"s_d_bold.png", "s_d_bold_disabled.png", "s_d_bold_active.png", "s_d_bold_on.png"}
            << "s_d_bold.png" << "s_d_bold_disabled.png" << "s_d_bold_active.png" << "s_d_bold_on.png";
        QTest::newRow("some variants missing")
            << QStringList{"s_d_bold.png", "s_d_bold_disabled.png"} << "s_d_bold.png" << "s_d_bold_disabled.png"
            << "" << "";
        // The variant's name is made from the file actually found: with bold.png in use,
        // bold_on.png belongs to it and s_d_bold_on.png does not.
        QTest::newRow("variants of the fallback file, not of the missing first")
            << QStringList{"bold.png", "bold_on.png", "s_d_bold_on.png"} << "bold.png" << "" << "" << "bold_on.png";
        // Beside an SVG only SVG variants count, so the PNG for disabled is ignored although its
        // name fits.
        QTest::newRow("variants share the normal file's extension")
            << QStringList{"s_d_bold.svg", "s_d_bold_disabled.png", "s_d_bold_active.svg"} << "s_d_bold.svg" << ""
            << "s_d_bold_active.svg" << "";
        // The folder is fixed by the normal file as well: the active variant in the icons folder
        // isn't taken for an icon found in the dialect folder.
        QTest::newRow("variants in the dialect folder")
            << QStringList{"English_UK/s_d_bold.png", "English_UK/s_d_bold_on.png", "s_d_bold_active.png"}
            << "English_UK/s_d_bold.png" << "" << "" << "English_UK/s_d_bold_on.png";
    }
    void getIconFilenames()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, normal);
        QFETCH(QString, disabled);
        QFETCH(QString, active);
        QFETCH(QString, on);

        IconFolder folder;
        for (const QString& file : files)
            folder.file(file);
        InspectedProvider provider(folder.root(), kDialect);
        provider.setDarkBackground();
        provider.setSmallIcons();

        // Turns a row's short name into a full path but leaves an empty one empty; otherwise
        // "nothing found" would be compared with the folder's own path.
        const auto full = [&](const QString& relative) {
            return relative.isEmpty() ? QString() : folder.path(relative);
        };
        // The four names go in filled, so the test also shows that each is cleared when there is
        // no such file.
        QString gotNormal = "stale", gotDisabled = "stale", gotActive = "stale", gotOn = "stale";
        provider.getIconFilenames(QStringLiteral("bold"), gotNormal, gotDisabled, gotActive, gotOn);
        QCOMPARE(gotNormal, full(normal));
        QCOMPARE(gotDisabled, full(disabled));
        QCOMPARE(gotActive, full(active));
        QCOMPARE(gotOn, full(on));
    }

    // What each mode and state draws, for both kinds of icon, with and
    // without the variant files.
    void variantPainting_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("variants");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::addColumn<QIcon::State>("state");
        QTest::addColumn<QColor>("expected");

        const QStringList all{"disabled", "active", "on"};
        const QStringList none;
        for (const QString& ext : {QStringLiteral("png"), QStringLiteral("svg")}) {
            // The two engines part ways in two cases. Disabled without a usable file is greyed for
            // SVG but drawn as normal for PNG, and selected draws the normal picture for SVG but
            // nothing for PNG. Everywhere else the rows expect the same of both.
            const bool svg = ext == QLatin1String("svg");
            // Returns a pointer because a lambda with a deduced return type would try to copy the
            // row, and QTestData cannot be copied. The rows therefore begin with "*row(...)".
            const auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(ext + QLatin1Char(' ') + QLatin1String(name)));
            };
            *row("normal") << ext << all << QIcon::Normal << QIcon::Off << kNormal;
            *row("disabled with its file") << ext << all << QIcon::Disabled << QIcon::Off << kDisabled;
            *row("active with its file") << ext << all << QIcon::Active << QIcon::Off << kActive;
            *row("on with its file") << ext << all << QIcon::Normal << QIcon::On << kOn;
            *row("on wins over disabled") << ext << all << QIcon::Disabled << QIcon::On << kOn;
            *row("on wins over active") << ext << all << QIcon::Active << QIcon::On << kOn;
            *row("active without its file") << ext << none << QIcon::Active << QIcon::Off << kNormal;
            *row("on without its file") << ext << none << QIcon::Normal << QIcon::On << kNormal;
            *row("disabled without its file")
                << ext << none << QIcon::Disabled << QIcon::Off << (svg ? kGreyedRed : kNormal);
            *row("selected") << ext << all << QIcon::Selected << QIcon::Off << (svg ? kNormal : kTransparent);
            *row("selected and on") << ext << all << QIcon::Selected << QIcon::On << kOn;
            // A variant file that cannot be read counts as missing.
            const QStringList damaged{"disabled:damaged", "active:damaged", "on:damaged"};
            *row("damaged disabled file")
                << ext << damaged << QIcon::Disabled << QIcon::Off << (svg ? kGreyedRed : kNormal);
            *row("damaged active file") << ext << damaged << QIcon::Active << QIcon::Off << kNormal;
            *row("damaged on file") << ext << damaged << QIcon::Normal << QIcon::On << kNormal;
        }
    }
    // Writes the normal file and the row's variants, asks the provider for one icon and draws it
    // in one mode and state. The provider keeps its defaults, light and large, so the names carry
    // no prefix.
    void variantPainting()
    {
        QFETCH(QString, extension);
        QFETCH(QStringList, variants);
        QFETCH(QIcon::Mode, mode);
        QFETCH(QIcon::State, state);
        QFETCH(QColor, expected);

        IconFolder folder;
        const QHash<QString, QColor> colours{{"disabled", kDisabled}, {"active", kActive}, {"on", kOn}};
        folder.file("save." + extension, kNormal);
        for (const QString& variant : variants) {
            // A row's entry is a kind with an optional mark: "disabled:damaged" gives the kind
            // "disabled" and the file save_disabled.png or .svg, filled with bytes that are no
            // picture.
            const QString kind = variant.section(QLatin1Char(':'), 0, 0);
            const QString file = "save_" + kind + "." + extension;
            if (variant.endsWith(QLatin1String(":damaged")))
                folder.write(file, "damaged");
            else
                folder.file(file, colours.value(kind));
        }

        const WIconProvider provider(folder.root(), kDialect);
        const QIcon icon = provider.icon(QStringLiteral("save"));
        QVERIFY(!icon.isNull());

        // Drawn scaled into the whole rectangle, larger than the files.
        const QImage image = render(icon, QSize(40, 40), mode, state);
        QCOMPARE(image.size(), QSize(40, 40));
        // The centre and two points close to opposite corners must agree; a 16 by 16 picture drawn
        // unscaled in the 40 by 40 area would miss some of them.
        COMPARE_PIXEL(image, 20, 20, expected);
        COMPARE_PIXEL(image, 1, 1, expected);
        COMPARE_PIXEL(image, 38, 38, expected);
    }

    // Greying touches the picture's drawn parts only, over the whole painted
    // rectangle, whatever its size and wherever it lies on the target.
    void svgDisabledGreying()
    {
        IconFolder folder;
        // Half of the picture is left empty, so that greying which spills over the transparent
        // part can be seen.
        folder.svg(QStringLiteral("cut.svg"), Qt::black, true);
        const WIconProvider provider(folder.root(), kDialect);
        const QIcon icon = provider.icon(QStringLiteral("cut"));
        QVERIFY(!icon.isNull());

        // One size is the drawing's own and one is three times that. The points stay two pixels
        // off the edge between the halves, where smoothing could mix them: at 48 wide they are x =
        // 22, drawn, and x = 26, empty.
        for (const QSize size : {QSize(16, 16), QSize(48, 48)}) {
            const QImage image = render(icon, size, QIcon::Disabled, QIcon::Off);
            const int w = size.width(), h = size.height();
            COMPARE_PIXEL(image, 1, 1, kGreyedBlack);
            COMPARE_PIXEL(image, w / 2 - 2, h - 2, kGreyedBlack);
            COMPARE_PIXEL(image, w / 2 + 2, 1, kTransparent);
            COMPARE_PIXEL(image, w - 2, h - 2, kTransparent);
        }

        // An opaque target shows whether the overlay was confined to the icon. Laid straight on
        // the target, "source atop" would tint the white behind the empty half too, giving about
        // 190 where 255 is expected.
        QImage target(64, 64, QImage::Format_ARGB32);
        target.fill(Qt::white);
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&target);
            // The icon covers x from 20 to 51 and y from 30 to 61, and its drawn half ends before
            // x = 36. So x = 34 must be grey and x = 40 still white.
            icon.paint(&painter, QRect(20, 30, 32, 32), Qt::AlignCenter, QIcon::Disabled, QIcon::Off);
        }
        COMPARE_PIXEL(target, 2, 2, QColor(Qt::white));         // outside the icon
        COMPARE_PIXEL(target, 22, 32, kGreyedBlack);             // drawn part
        COMPARE_PIXEL(target, 34, 60, kGreyedBlack);             // drawn part
        COMPARE_PIXEL(target, 40, 40, QColor(Qt::white));       // the icon's transparent half
    }

    // A swatch keeps its colour in every mode except disabled, where it draws nothing, whatever
    // the state. An invalid colour draws nothing either.
    void colorSwatch_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::addColumn<QIcon::State>("state");
        QTest::addColumn<QColor>("expected");

        const QColor green(10, 200, 30);
        QTest::newRow("normal") << green << QIcon::Normal << QIcon::Off << green;
        QTest::newRow("active") << green << QIcon::Active << QIcon::Off << green;
        QTest::newRow("selected") << green << QIcon::Selected << QIcon::Off << green;
        QTest::newRow("on") << green << QIcon::Normal << QIcon::On << green;
        QTest::newRow("disabled") << green << QIcon::Disabled << QIcon::Off << kTransparent;
        QTest::newRow("disabled and on") << green << QIcon::Disabled << QIcon::On << kTransparent;
        QTest::newRow("invalid colour") << QColor() << QIcon::Normal << QIcon::Off << kTransparent;
        QTest::newRow("invalid colour, on") << QColor() << QIcon::Active << QIcon::On << kTransparent;
    }
    void colorSwatch()
    {
        QFETCH(QColor, color);
        QFETCH(QIcon::Mode, mode);
        QFETCH(QIcon::State, state);
        QFETCH(QColor, expected);

        // Swatches need no files, so the provider is made without an icons folder.
        const WIconProvider provider{QString(), QString()};
        const QIcon icon = provider.colorIcon(color);
        // Even the invalid colour gives an icon that is not null; it is only its painting that
        // leaves the area empty.
        QVERIFY(!icon.isNull());
        // The area is not square, and its first and last pixels are tested, so a swatch that
        // leaves a margin or mixes up width and height is noticed.
        const QImage image = render(icon, QSize(12, 8), mode, state);
        QCOMPARE(image.size(), QSize(12, 8));
        COMPARE_PIXEL(image, 0, 0, expected);
        COMPARE_PIXEL(image, 11, 7, expected);

        // On a target the disabled or invalid swatch leaves what is there.
        QImage target(20, 20, QImage::Format_ARGB32);
        target.fill(Qt::white);
        {
            QPainter painter(&target);
            icon.paint(&painter, QRect(5, 5, 10, 10), Qt::AlignCenter, mode, state);
        }
        // Where nothing should be drawn the expected colour has alpha 0, and the white of the
        // target has to show through.
        COMPARE_PIXEL(target, 10, 10, expected.alpha() ? expected : QColor(Qt::white));
        COMPARE_PIXEL(target, 1, 1, QColor(Qt::white));
    }

    // The fallback order is the one of getIconFilenames(), but here the size of the returned
    // pixmap tells which file was read. An invalid QSize stands for a null pixmap.
    void pixmapByName_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QSize>("expected");

        // Dark and small asked for; each file gets a size of its own.
        QTest::newRow("current scheme and size") << QStringList{"s_d_bold.png", "bold.png"} << QSize(11, 11);
        QTest::newRow("light scheme") << QStringList{"s_bold.png", "d_bold.png"} << QSize(12, 12);
        QTest::newRow("large size") << QStringList{"d_bold.png", "bold.png"} << QSize(13, 13);
        QTest::newRow("light and large") << QStringList{"bold.png"} << QSize(14, 14);
        QTest::newRow("svg at its own size") << QStringList{"English_UK/s_d_bold.svg"} << QSize(24, 10);
        QTest::newRow("missing") << QStringList{"s_d_other.png"} << QSize();
        QTest::newRow("damaged") << QStringList{"s_d_bold.png:damaged"} << QSize();
    }
    void pixmapByName()
    {
        QFETCH(QStringList, files);
        QFETCH(QSize, expected);

        IconFolder folder;
        // Side length by name prefix, so each scheme and size can be recognised: 11 for "s_d_", 12
        // for "s_", 13 for "d_" and 14 for no prefix.
        const QHash<QString, int> sizes{{"s_d_", 11}, {"s_", 12}, {"d_", 13}, {"", 14}};
        for (const QString& file : files) {
            if (file.endsWith(QLatin1String(":damaged"))) {
                // The mark ":damaged" is 8 characters long, so "s_d_bold.png:damaged" is written
                // as s_d_bold.png.
                folder.write(file.chopped(8), "not a picture");
            } else if (file.endsWith(QLatin1String(".svg"))) {
                // Wider than high and of a size no PNG here has, which shows that the SVG's own
                // width and height are used.
                folder.svg(file, kNormal, false, QSize(24, 10));
            } else {
                // The part before "bold" is the prefix: "s_d_bold.png" gives "s_d_". A name
                // without "bold" comes back whole, is not in the table and gets the side 9, which
                // no row expects.
                const QString prefix = QFileInfo(file).fileName().section(QLatin1String("bold"), 0, 0);
                const int side = sizes.value(prefix, 9);
                folder.png(file, kNormal, QSize(side, side));
            }
        }
        InspectedProvider provider(folder.root(), kDialect);
        provider.setDarkBackground();
        provider.setSmallIcons();
        const QPixmap pixmap = provider.pixmap(QStringLiteral("bold"));
        QCOMPARE(pixmap.isNull(), !expected.isValid());
        if (expected.isValid())
            QCOMPARE(pixmap.size(), expected);
    }

    // A missing icon, or one whose file cannot be read, is an empty icon.
    void failedIcon_data()
    {
        // An empty file name means that nothing is written for "bold"; empty contents under a name
        // mean a file that exists with no bytes in it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");

        QTest::newRow("no file at all") << QString() << QByteArray();
        QTest::newRow("damaged png") << "bold.png" << QByteArray("\x89PNG broken");
        QTest::newRow("damaged svg") << "bold.svg" << QByteArray("<svg><rect");
        QTest::newRow("empty svg file") << "bold.svg" << QByteArray();
        // Well formed, but nested far deeper than any drawing: refused
        // before the SVG reader spends seconds on it.
        QTest::newRow("svg nested 20,000 deep")
            << "bold.svg"
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                          + QByteArray("<g>").repeated(20000) + "<rect width=\"16\" height=\"16\" fill=\"red\"/>"
                          + QByteArray("</g>").repeated(20000) + "</svg>");
    }
    // Each row must give an icon that is null and hands out null pixmaps, so a caller can test for
    // it before use.
    void failedIcon()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);

        IconFolder folder;
        // A good icon in the same folder is asked for last, to show that the failure concerns the
        // one name and leaves the provider working.
        folder.png(QStringLiteral("other.png"));
        if (!file.isEmpty())
            folder.write(file, contents);
        const WIconProvider provider(folder.root(), kDialect);
        const QIcon icon = provider.icon(QStringLiteral("bold"));
        QVERIFY(icon.isNull());
        QVERIFY(icon.pixmap(QSize(16, 16)).isNull());
        QVERIFY(!provider.icon(QStringLiteral("other")).isNull());
    }

    // Each request builds a new icon: a file added later is found.
    void iconsAreNotCached()
    {
        IconFolder folder;
        const WIconProvider provider(folder.root(), kDialect);
        // The failed look-up must not be remembered, or the file written next would stay unseen.
        QVERIFY(provider.icon(QStringLiteral("late")).isNull());
        folder.png(QStringLiteral("late.png"));
        QVERIFY(!provider.icon(QStringLiteral("late")).isNull());
    }

    // The provider remembers which files a folder holds while the folder
    // stays unchanged; a file added or removed later counts at once, also
    // in a folder left alone for a long time (as an installed one is).
    void folderChangesAreSeen_data()
    {
        // "settledFolder" sets the folder's time far back, as if nothing had changed for long;
        // "adding" chooses whether the file appears or disappears between the two rounds of
        // look-ups.
        QTest::addColumn<bool>("settledFolder");
        QTest::addColumn<bool>("adding");
        QTest::newRow("new folder, file added") << false << true;
        QTest::newRow("new folder, file removed") << false << false;
        QTest::newRow("long unchanged folder, file added") << true << true;
        QTest::newRow("long unchanged folder, file removed") << true << false;
    }
    void folderChangesAreSeen()
    {
        QFETCH(bool, settledFolder);
        QFETCH(bool, adding);
        IconFolder folder;
        folder.png(QStringLiteral("other.png"));
        if (!adding)
            folder.svg(QStringLiteral("changing.svg"));
        // The folder's time, set back as far as that (seconds).
        auto age = [&](int seconds) {
            // For a new folder the time stays as the file system set it, close to the present.
            if (!settledFolder)
                return;
            // One value serves for both times that utimensat() sets, last access and last
            // modification. Setting them back has to follow the change to the folder, as adding or
            // removing a file brings the modification time up to the present.
            const timespec now{QDateTime::currentSecsSinceEpoch() - seconds, 0};
            const timespec times[2] = {now, now};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(folder.root()).constData(), times, 0) == 0);
        };
        // The first look-ups see a folder last changed an hour ago; after the change it is set to
        // half an hour ago. The two times differ, so the change can be told, yet the folder still
        // looks long settled.
        age(3600);
        const WIconProvider provider(folder.root(), kDialect);
        QVERIFY(!provider.icon(QStringLiteral("other")).isNull());
        // Before the change the icon is missing exactly when the test is going to add it, so
        // "adding" is itself the expected answer; afterwards it is the opposite.
        QCOMPARE(provider.icon(QStringLiteral("changing")).isNull(), adding);
        // icon() and pixmap() are separate requests, and both have to notice the change.
        QCOMPARE(provider.pixmap(QStringLiteral("changing")).isNull(), adding);

        if (adding)
            folder.svg(QStringLiteral("changing.svg"));
        else
            QVERIFY(QFile::remove(folder.path(QStringLiteral("changing.svg"))));
        age(1800);
        QCOMPARE(provider.icon(QStringLiteral("changing")).isNull(), !adding);
        QCOMPARE(provider.pixmap(QStringLiteral("changing")).isNull(), !adding);
        QVERIFY(!provider.icon(QStringLiteral("other")).isNull());
    }

    // Each row adds one file under a mode and state, then draws in a possibly different pair. An
    // added file for the On state counts whatever its mode; for Off only Disabled and Active take
    // one, and an unreadable file leaves everything as it was.
    void addFile_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QIcon::Mode>("addMode");
        QTest::addColumn<QIcon::State>("addState");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::addColumn<QIcon::State>("state");
        QTest::addColumn<QColor>("expected");

        for (const QString& ext : {QStringLiteral("png"), QStringLiteral("svg")}) {
            const bool svg = ext == QLatin1String("svg");
            // What disabled draws before anything is added: greyed for SVG, the normal picture for
            // PNG.
            const QColor disabledBefore = svg ? kGreyedRed : kNormal;
            const auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(ext + QLatin1Char(' ') + QLatin1String(name)));
            };
            *row("disabled replaced") << ext << QIcon::Disabled << QIcon::Off << true << QIcon::Disabled
                                      << QIcon::Off << kAdded;
            *row("active replaced") << ext << QIcon::Active << QIcon::Off << true << QIcon::Active << QIcon::Off
                                    << kAdded;
            *row("active replaced, disabled untouched")
                << ext << QIcon::Active << QIcon::Off << true << QIcon::Disabled << QIcon::Off << disabledBefore;
            *row("on replaced whatever the mode")
                << ext << QIcon::Disabled << QIcon::On << true << QIcon::Normal << QIcon::On << kAdded;
            *row("on replaced, disabled untouched")
                << ext << QIcon::Disabled << QIcon::On << true << QIcon::Disabled << QIcon::Off << disabledBefore;
            *row("normal mode changes nothing")
                << ext << QIcon::Normal << QIcon::Off << true << QIcon::Normal << QIcon::Off << kNormal;
            *row("selected mode changes nothing")
                << ext << QIcon::Selected << QIcon::Off << true << QIcon::Active << QIcon::Off << kNormal;
            *row("unreadable file keeps the variant")
                << ext << QIcon::Active << QIcon::Off << false << QIcon::Active << QIcon::Off << kNormal;
            *row("unreadable file keeps the greying")
                << ext << QIcon::Disabled << QIcon::Off << false << QIcon::Disabled << QIcon::Off << disabledBefore;
        }
    }
    // Works on the engines directly, without a provider, since provider look-up has no part in
    // adding files.
    void addFile()
    {
        QFETCH(QString, extension);
        QFETCH(QIcon::Mode, addMode);
        QFETCH(QIcon::State, addState);
        QFETCH(bool, readable);
        QFETCH(QIcon::Mode, mode);
        QFETCH(QIcon::State, state);
        QFETCH(QColor, expected);

        IconFolder folder;
        const QString normal = folder.path("pen." + extension);
        const QString added = "added." + extension;
        folder.file("pen." + extension, kNormal);
        if (readable)
            folder.file(added, kAdded);
        else
            folder.write(added, "garbage");

        // The engine gets a normal file and no variants, so whatever else is drawn must come from
        // addFile(). The QIcon takes ownership of the engine it is given.
        const auto makeIcon = [&] {
            if (extension == QLatin1String("svg"))
                return QIcon(new WSvgIconEngine(normal, QString(), QString(), QString()));
            return QIcon(new WIconEngine(normal, QString(), QString(), QString()));
        };
        // Copies of a QIcon share one engine until one of them is changed. addFile() then
        // detaches, and the engine has to supply a true copy of itself for that.
        const QIcon original = makeIcon();
        QIcon changed = original;
        changed.addFile(folder.path(added), QSize(), addMode, addState);
        COMPARE_PIXEL(render(changed, QSize(16, 16), mode, state), 8, 8, expected);

        // The copy got an engine of its own: the original draws as before.
        const QIcon fresh = makeIcon();
        // The expected pixel comes from a newly built icon and not from a constant, so the
        // comparison fits each mode, greying included.
        COMPARE_PIXEL(render(original, QSize(16, 16), mode, state), 8, 8,
                      render(fresh, QSize(16, 16), mode, state).pixelColor(8, 8));
    }

    // What a provider made without arguments starts with: light, large and backgrounded, the state
    // the other tests rely on when they set nothing.
    void defaults()
    {
        const WIconProvider provider;
        QCOMPARE(provider.iconScheme(), WIconProvider::LightScheme);
        QCOMPARE(provider.iconSize(), WIconProvider::LargeIcons);
        QCOMPARE(provider.backgroundMode(), WIconProvider::Backgrounded);
        // Without the application object there is no icons folder to search.
        QVERIFY(provider.iconsFolder().isEmpty());
        QVERIFY(provider.icon(QStringLiteral("bold")).isNull());
    }

    // Every setter stores its value and announces it, also when unchanged.
    void setters_data()
    {
        // The slots are called by name, so one table covers them all. The numbers are the enum
        // values: 0 is dark, small and backgrounded; 1 is light, large and unbackgrounded.
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("argument"); // -1: called without argument
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("expected");

        const int none = -1;
        QTest::newRow("scheme dark") << QByteArray("setIconScheme") << 0 << QByteArray("iconScheme") << 0;
        QTest::newRow("scheme light") << QByteArray("setIconScheme") << 1 << QByteArray("iconScheme") << 1;
        QTest::newRow("size small") << QByteArray("setIconSize") << 0 << QByteArray("iconSize") << 0;
        QTest::newRow("size large") << QByteArray("setIconSize") << 1 << QByteArray("iconSize") << 1;
        QTest::newRow("mode unbackgrounded")
            << QByteArray("setBackgroundMode") << 1 << QByteArray("backgroundMode") << 1;
        QTest::newRow("mode backgrounded") << QByteArray("setBackgroundMode") << 0 << QByteArray("backgroundMode")
                                           << 0;
        QTest::newRow("small icons") << QByteArray("setSmallIcons") << none << QByteArray("iconSize") << 0;
        QTest::newRow("small icons true") << QByteArray("setSmallIcons") << 1 << QByteArray("iconSize") << 0;
        // A false argument chooses the opposite value and is not ignored: setSmallIcons(false)
        // makes the icons large, and the other slots with a bool behave alike.
        QTest::newRow("small icons false") << QByteArray("setSmallIcons") << 0 << QByteArray("iconSize") << 1;
        QTest::newRow("large icons") << QByteArray("setLargeIcons") << none << QByteArray("iconSize") << 1;
        QTest::newRow("large icons false") << QByteArray("setLargeIcons") << 0 << QByteArray("iconSize") << 0;
        QTest::newRow("backgrounded") << QByteArray("setBackgrounded") << none << QByteArray("backgroundMode")
                                      << 0;
        QTest::newRow("backgrounded false")
            << QByteArray("setBackgrounded") << 0 << QByteArray("backgroundMode") << 1;
        QTest::newRow("unbackgrounded") << QByteArray("setUnbackgrounded") << none
                                        << QByteArray("backgroundMode") << 1;
        QTest::newRow("unbackgrounded false")
            << QByteArray("setUnbackgrounded") << 0 << QByteArray("backgroundMode") << 0;
        QTest::newRow("dark background") << QByteArray("setDarkBackground") << none << QByteArray("iconScheme")
                                         << 0;
        QTest::newRow("dark background false")
            << QByteArray("setDarkBackground") << 0 << QByteArray("iconScheme") << 1;
        QTest::newRow("light background") << QByteArray("setLightBackground") << none
                                          << QByteArray("iconScheme") << 1;
        QTest::newRow("light background false")
            << QByteArray("setLightBackground") << 0 << QByteArray("iconScheme") << 0;
    }
    // Finds the property's notify signal through the meta-object, calls the slot twice, then
    // compares the signals' argument and the property's value with the row.
    void setters()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, argument);
        QFETCH(QByteArray, property);
        QFETCH(int, expected);

        WIconProvider provider{QString(), QString()};
        const QMetaObject* meta = provider.metaObject();
        // A misspelt property gives the index -1 and so an invalid property, which the next check
        // catches before its signal is used.
        const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(property));
        QVERIFY(metaProperty.isValid());
        QVERIFY(metaProperty.hasNotifySignal());
        QSignalSpy spy(&provider, metaProperty.notifySignal());
        QVERIFY(spy.isValid());

        // These three take an enum and the other slots a bool, which decides how the row's number
        // is passed on.
        const bool enumSlot = slot == "setIconScheme" || slot == "setIconSize" || slot == "setBackgroundMode";
        // Called twice with the same value: announced twice.
        for (int call = 0; call < 2; ++call) {
            bool invoked = false;
            if (argument < 0) {
                // Calling without an argument relies on the slot's default value: moc also
                // registers a form of the slot without that parameter.
                invoked = QMetaObject::invokeMethod(&provider, slot.constData());
            } else if (!enumSlot) {
                invoked = QMetaObject::invokeMethod(&provider, slot.constData(), Q_ARG(bool, argument != 0));
            } else if (property == "iconScheme") {
                // invokeMethod() matches the parameter by its type name, so each enum needs a
                // branch with its own Q_ARG; passing a plain int would not find the slot.
                invoked = QMetaObject::invokeMethod(&provider, slot.constData(),
                                                    Q_ARG(WIconProvider::IconScheme,
                                                          WIconProvider::IconScheme(argument)));
            } else if (property == "iconSize") {
                invoked = QMetaObject::invokeMethod(&provider, slot.constData(),
                                                    Q_ARG(WIconProvider::IconSize, WIconProvider::IconSize(argument)));
            } else {
                invoked = QMetaObject::invokeMethod(&provider, slot.constData(),
                                                    Q_ARG(WIconProvider::BackgroundMode,
                                                          WIconProvider::BackgroundMode(argument)));
            }
            // A call that matches no slot only returns false, so without this check a wrong name
            // would show up merely as a missing signal.
            QVERIFY2(invoked, slot.constData());
        }

        QCOMPARE(spy.count(), 2);
        for (const QList<QVariant>& emitted : spy)
            QCOMPARE(emitted.at(0).toInt(), expected);
        // The stored value is read through the property as well, so that a signal with the right
        // value but a forgotten assignment does not pass.
        QCOMPARE(metaProperty.read(&provider).toInt(), expected);
    }

    // The scheme and size chosen through the slots decide the files used.
    void schemeAndSizeChooseFiles()
    {
        // Three files in three colours stand for light and large, dark and small, and light and
        // small. The colour drawn after each change of settings tells which was chosen.
        IconFolder folder;
        folder.png(QStringLiteral("bold.png"), kNormal);
        folder.png(QStringLiteral("s_d_bold.png"), kActive);
        folder.png(QStringLiteral("s_bold.png"), kOn);
        WIconProvider provider(folder.root(), kDialect);

        // Asks for a new icon each time, since an icon already handed out is not what the settings
        // are tested on.
        const auto drawn = [&] {
            return render(provider.icon(QStringLiteral("bold")), QSize(8, 8), QIcon::Normal, QIcon::Off)
                .pixelColor(4, 4);
        };
        // Nothing has been set yet, so the defaults lead to bold.png without a prefix.
        QVERIFY(near(drawn(), kNormal));
        provider.setSmallIcons();
        provider.setDarkBackground();
        QVERIFY(near(drawn(), kActive));
        // Only the scheme changes here; the small size set before stays, which leads to s_bold.png
        // and not back to bold.png.
        provider.setLightBackground();
        QVERIFY(near(drawn(), kOn));
        // The background mode plays no part in choosing the file, so the same picture must be
        // drawn.
        provider.setUnbackgrounded();
        QVERIFY(near(drawn(), kOn));
    }
};

// The class has its Q_OBJECT in a .cpp, so the code moc makes for it is included at the end, where
// the class is already defined.
PARLANCE_TEST(tst_WIconProvider)
#include "tst_WIconProvider.moc"
