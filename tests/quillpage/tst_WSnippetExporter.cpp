/*
 * Follows a paragraph's picture from its file name to the file on disk and its later removal. The
 * table tests check how text is made fit for a name and how prefix, number, text and extension are
 * put together. The others work in temporary folders: some record a list of pictures and erase by
 * it, some export a single paragraph and read the picture back. The last one runs the whole path
 * of naming, writing, recording and erasing.
 */
#include "WTestRegistry.h"

#include "ExportOptions.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WParagraph.h"
#include "WSnippetExporter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A paragraph of one sentence of these words.
std::unique_ptr<WParagraph> paragraph(const QStringList& words)
{
    WCmlCS cs;
    for (int i = 0; i < words.size(); ++i) {
        auto* map = new WCmlCMap;
        // Every word but the last carries its own trailing blank, so "The", "cat", "sat." reads as
        // "The cat sat."
        map->setText(words.at(i) + (i + 1 < words.size() ? " " : ""));
        WCmlChildObjectList<WCmlCC> concepts;
        WCmlCC cc;
        concepts.append(cc);
        map->setConcepts(concepts);
        cs.elements().append(map);
    }
    WCmlCP cp;
    WCmlChildObjectList<WCmlCS> sentences;
    sentences.append(cs);
    cp.setSentences(sentences);
    auto p = std::make_unique<WParagraph>();
    // No page lays the paragraph out here, so its size is set by hand; one without a size gives no
    // picture.
    p->setGeometry(0, 0, 800, 120);
    p->setFromCml(cp, nullptr);
    return p;
}

// A file that cannot be opened is passed over silently. The single byte written is no picture, so
// the erase tests depend on file names and not on content.
void touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
}
} // namespace

// Paragraphs as pictures: the file names made from paragraph text, the
// erasing of earlier exports, and the picture's size and background.
class tst_WSnippetExporter : public QObject
{
    Q_OBJECT
private slots:
    void sanitisedNames_data();
    void sanitisedNames();
    void paragraphText_data();
    void paragraphText();
    void fileNames_data();
    void fileNames();
    void namesStayInTheFolder();
    void eraseRemovesOnlyTheExportsOwnPictures();
    void eraseWithoutAListRemovesNothing();
    void pictureSizeAndBackground_data();
    void pictureSizeAndBackground();
    void emptyParagraphGivesNoPicture();
    void exportsEachParagraphAndRemembersIt();
};

void tst_WSnippetExporter::sanitisedNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "The cat sat on the mat" << "The cat sat on the mat";
    // Each forbidden character becomes a blank, runs of blanks shrink to one and the ends are
    // trimmed. In the "drive and question" row the colon and backslash after C leave a single
    // blank, and the final asterisk leaves nothing.
    QTest::newRow("separators") << "a/b\\c" << "a b c";
    // The leading dots go as well as the slashes, so the result can no longer point to a parent
    // folder.
    QTest::newRow("climbing out") << "../../etc/passwd" << "etc passwd";
    QTest::newRow("drive and question") << "C:\\Is it? <yes>|no*" << "C Is it yes no";
    QTest::newRow("control characters") << QString("tab\there\nnew") << "tab here new";
    // Text with nothing usable gives an empty name, not a substitute; pictureFileName has to deal
    // with that.
    QTest::newRow("only dots") << "..." << "";
    QTest::newRow("blanks") << "   " << "";
    QTest::newRow("accents kept") << QString::fromUtf8("Café déjà vu") << QString::fromUtf8("Café déjà vu");
}

void tst_WSnippetExporter::sanitisedNames()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(WSnippetExporter::sanitisedName(text), name);
}

// Stops and blanks are cut from the end, while a stop inside the text stays: "Mr. Brown." loses
// only its last character.
void tst_WSnippetExporter::paragraphText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("full stops") << "Hello world..." << "Hello world";
    QTest::newRow("only stops and blanks") << " . . " << "";
    QTest::newRow("inner stop kept") << "Mr. Brown." << "Mr. Brown";
}

void tst_WSnippetExporter::paragraphText()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(WSnippetExporter::paragraphNameText(text), name);
}

// The index counts from zero and the name shows index plus one. The number has at least two digits
// and as many as the count needs: index 0 is "01" among 12 paragraphs and "001" among 150.
void tst_WSnippetExporter::fileNames_data()
{
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("text");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("extension");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QString>("name");
    QTest::newRow("12 paragraphs") << true << true << 0 << 0 << "" << 0 << 12 << "The cat sat on the mat"
                                   << "01 - The cat sat on the mat.jpg";
    QTest::newRow("150 paragraphs") << true << true << 0 << 0 << "" << 149 << 150 << "Last"
                                    << "150 - Last.jpg";
    QTest::newRow("150, first") << true << false << 0 << 0 << "" << 0 << 150 << "First" << "001.jpg";
    // The prefix is joined to the number with nothing between, so "Unit3" and "01" give "Unit301".
    QTest::newRow("prefix, number") << true << false << 0 << 0 << "Unit3" << 0 << 12 << "x" << "Unit301.jpg";
    // The extension choice counts only for format 0, where 0 gives jpg and 1 gives jpeg. Format 1
    // is png whatever the extension says.
    QTest::newRow("png ignores jpeg") << true << false << 1 << 1 << "" << 2 << 5 << "x" << "03.png";
    QTest::newRow("jpeg") << true << false << 0 << 1 << "" << 2 << 5 << "x" << "03.jpeg";
    QTest::newRow("text only") << false << true << 0 << 0 << "" << 3 << 5 << "Dogs bark" << "Dogs bark.jpg";
    // A name must not end up empty: when the text sanitises to nothing, the number is used
    // although it was not asked for. Index 3 gives "04".
    QTest::newRow("text that sanitises away") << false << true << 0 << 0 << "" << 3 << 5 << "???" << "04.jpg";
    // The prefix is cleaned like the text, so "../up" becomes "up".
    QTest::newRow("prefix sanitised") << true << false << 0 << 0 << "../up" << 0 << 5 << "x" << "up01.jpg";
}

void tst_WSnippetExporter::fileNames()
{
    QFETCH(bool, number);
    QFETCH(bool, text);
    QFETCH(int, format);
    QFETCH(int, extension);
    QFETCH(QString, prefix);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, paragraph);
    QFETCH(QString, name);
    ExportOptions::Values options;
    options.paraNumberInName = number;
    options.paraTextInName = text;
    options.imageFormat = format;
    options.extension = extension;
    // The folder is passed without a closing slash here and with one in namesStayInTheFolder; both
    // must give a single slash before the name.
    QCOMPARE(WSnippetExporter::pictureFileName(QStringLiteral("/out"), prefix, index, count, paragraph, options),
             QStringLiteral("/out/") + name);
}

void tst_WSnippetExporter::namesStayInTheFolder()
{
    ExportOptions::Values options;
    // With the number off, the name is made from the text alone, which leaves the hostile text
    // nothing to hide behind.
    options.paraNumberInName = false;
    options.paraTextInName = true;
    const QString long200 = QString(200, QLatin1Char('w'));
    for (const QString& text : {QStringLiteral("../../../tmp/evil"), QStringLiteral("/etc/passwd"),
                                QStringLiteral("..\\..\\x"), long200}) {
        const QString file = WSnippetExporter::pictureFileName(QStringLiteral("/out/"), QString(), 0, 1, text, options);
        QVERIFY2(file.startsWith(QStringLiteral("/out/")), qPrintable(file));
        // Both slashes belong to "/out/", so none has come from the text.
        QCOMPARE(file.count(QLatin1Char('/')), 2);
        QVERIFY(!file.contains(QStringLiteral("..")));
        // The 4 leaves room for an extension such as ".jpg" after the shortened text.
        QVERIFY(QFileInfo(file).fileName().size() <= WSnippetExporter::MAX_TEXT_LENGTH + 4);
    }
}

void tst_WSnippetExporter::eraseRemovesOnlyTheExportsOwnPictures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    // The subfolder has to exist first, as opening a file for writing does not create folders.
    QVERIFY(QDir().mkpath(out + QStringLiteral("/sub")));
    const QDir folder(out);
    for (const char* name : {"01.jpg", "02 - Hello.png", "03.JPEG", "holiday.jpg", "notes.txt", "sub/04.jpg"})
        touch(folder.filePath(QLatin1String(name)));
    touch(dir.filePath(QStringLiteral("outside.jpg")));
    // The list of an earlier export, with names that try to leave the folder.
    WSnippetExporter::recordPictures(out, {QStringLiteral("01.jpg"), QStringLiteral("02 - Hello.png"),
                                           QStringLiteral("03.JPEG"), QStringLiteral("../outside.jpg"),
                                           QStringLiteral("sub/04.jpg"), QStringLiteral("notes.txt"),
                                           QStringLiteral("gone.jpg")});
    // Seven names were recorded and three count. "../outside.jpg" and "sub/04.jpg" lie outside the
    // folder itself, "notes.txt" is not a picture and "gone.jpg" does not exist. "03.JPEG" shows
    // that the case of the extension does not matter.
    QCOMPARE(WSnippetExporter::ownPictures(out).size(), 3);
    QVERIFY(WSnippetExporter::eraseOwnPictures(out));
    QVERIFY(!folder.exists(QStringLiteral("01.jpg")));
    QVERIFY(!folder.exists(QStringLiteral("02 - Hello.png")));
    QVERIFY(!folder.exists(QStringLiteral("03.JPEG")));
    // A picture in the same folder, but never in the list, so it is not the exporter's to erase.
    QVERIFY(folder.exists(QStringLiteral("holiday.jpg")));
    QVERIFY(folder.exists(QStringLiteral("notes.txt")));
    QVERIFY(folder.exists(QStringLiteral("sub/04.jpg")));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("outside.jpg"))));
    QVERIFY(WSnippetExporter::ownPictures(out).isEmpty());
}

// "01.jpg" looks just like an exported name, yet without a list it stays. Having nothing to erase
// counts as success.
void tst_WSnippetExporter::eraseWithoutAListRemovesNothing()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("01.jpg")));
    QVERIFY(WSnippetExporter::ownPictures(dir.path()).isEmpty());
    QVERIFY(WSnippetExporter::eraseOwnPictures(dir.path()));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("01.jpg"))));
}

void tst_WSnippetExporter::pictureSizeAndBackground_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("pageWidthMM");
    QTest::addColumn<QSize>("size");
    // The alpha value of the top left pixel: 0 is fully transparent, 255 fully opaque.
    QTest::addColumn<int>("cornerAlpha");
    // 1000 px over 210 mm is 120.95 px an inch: half an inch is 60 px.
    QTest::newRow("png on A4") << "PNG" << 210 << QSize(1120, 320) << 0;
    // JPEG stores no transparency, so the corner must come out opaque where the PNG leaves it
    // clear.
    QTest::newRow("jpg on A4") << "JPG" << 210 << QSize(1120, 320) << 255;
    // Without a paper width no margin is added and only the doubled paragraph is left. On A4 the
    // 60 px go on all four sides: 1000 + 120 by 200 + 120.
    QTest::newRow("no paper width") << "PNG" << 0 << QSize(1000, 200) << 0;
}

void tst_WSnippetExporter::pictureSizeAndBackground()
{
    QFETCH(QString, format);
    QFETCH(int, pageWidthMM);
    QFETCH(QSize, size);
    QFETCH(int, cornerAlpha);
    QTemporaryDir dir;
    WParagraph para;
    // The picture is drawn at twice this size, which gives the 1000 by 200 the expected sizes
    // start from.
    para.setGeometry(0, 0, 500, 100);
    ExportOptions::Values options;
    const QString file = dir.filePath(QStringLiteral("p.") + format.toLower());
    QVERIFY(WSnippetExporter::exportPara(para, pageWidthMM, file, format, options));
    const QImage image(file);
    QCOMPARE(image.size(), size);
    QCOMPARE(qAlpha(image.pixel(0, 0)), cornerAlpha);
}

// The paragraph in the size test has no text either and is exported all the same. What this one
// lacks is a geometry, and then the export reports failure and leaves no file.
void tst_WSnippetExporter::emptyParagraphGivesNoPicture()
{
    QTemporaryDir dir;
    WParagraph para;
    ExportOptions::Values options;
    const QString file = dir.filePath(QStringLiteral("none.png"));
    QVERIFY(!WSnippetExporter::exportPara(para, 210, file, QStringLiteral("PNG"), options));
    QVERIFY(!QFile::exists(file));
}

void tst_WSnippetExporter::exportsEachParagraphAndRemembersIt()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("mine.png")));
    auto first = paragraph({QStringLiteral("The"), QStringLiteral("cat"), QStringLiteral("sat.")});
    // A lone full stop gives no text for a name, and this paragraph gets no picture. It still uses
    // up its number, so the next one is 03 and not 02.
    auto empty = paragraph({QStringLiteral(".")});
    auto third = paragraph({QStringLiteral("Dogs:"), QStringLiteral("bark?")});
    ExportOptions::Values options;
    // The number option is left alone, so the names expected below also rely on its default being
    // on.
    options.imageFormat = ExportOptions::Png;
    options.paraTextInName = true;
    WSnippetExporter exporter;
    QVERIFY(exporter.exportParagraphs({first.get(), empty.get(), third.get()}, 210, dir.path(), QString(), options));
    const QDir folder(dir.path());
    QVERIFY(folder.exists(QStringLiteral("01 - The cat sat.png")));
    QVERIFY(folder.exists(QStringLiteral("03 - Dogs bark.png")));
    // Two exported pictures and the user's own "mine.png"; a third export would make four.
    QCOMPARE(folder.entryList({QStringLiteral("*.png")}, QDir::Files).size(), 3);
    QCOMPARE(WSnippetExporter::ownPictures(dir.path()),
             QStringList({QStringLiteral("01 - The cat sat.png"), QStringLiteral("03 - Dogs bark.png")}));
    QVERIFY(WSnippetExporter::eraseOwnPictures(dir.path()));
    // Erasing goes by the list the export itself recorded, so the picture that was there before
    // survives.
    QCOMPARE(folder.entryList({QStringLiteral("*.png")}, QDir::Files), QStringList({QStringLiteral("mine.png")}));
}

PARLANCE_TEST(tst_WSnippetExporter)
#include "tst_WSnippetExporter.moc"
