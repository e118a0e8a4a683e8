/*
 * Checks that a picture turns skin tone, line colour, background colour and explicit lists into
 * one ordered list of colour pairs, each leading from one colour to another. pairsText writes that
 * list as a string, so order, replacement and empty pairs are compared at once. The pixel tests
 * write a small svg of plain bands, draw it and read a point in the middle of a band. The address
 * tests depend on a symbol server held by the class and not by one picture, so it has to be
 * cleared between tests.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WGraphic.h"
#include "WXmlSerializer.h"

#include <QPainter>
#include <QTest>

using Pairs = QList<WGraphic::ColorPair>;

namespace {
// An invalid colour is written as "-", so a pair of two invalid colours reads "->-". The names
// carry no alpha, so two colours that differ only in transparency look the same here.
QString pairsText(const Pairs& pairs)
{
    QStringList out;
    for (const WGraphic::ColorPair& p : pairs)
        out << (p.first.isValid() ? p.first.name() : QString("-")) + ">" +
                   (p.second.isValid() ? p.second.name() : QString("-"));
    return out.join(' ');
}

// A picture of three colour bands: skin, outline black and white.
QString bandsSvg(const QString& dir)
{
    const QString path = dir + "/bands.svg";
    // The file is closed when f goes out of scope on return, so its content is on disk before the
    // caller draws it.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='30' height='10'>"
                "<rect x='0' y='0' width='10' height='10' fill='#f6e3d9'/>"
                "<rect x='10' y='0' width='10' height='10' fill='#000000'/>"
                "<rect x='20' y='0' width='10' height='10' fill='#ffffff'/>"
                "</svg>");
    return path;
}
} // namespace

// Recolouring of pictures by skin tone, line colour and colour pairs, their
// saved form, copies, and where pictures named by web addresses may come from.
class tst_WGraphicColours : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row. The server is static, so without
    // this a server set by one test would still hold in the next.
    void cleanup() { WGraphic::setSymbolServer(QString()); }

    void lineColourReplacesItsEarlierPair()
    {
        // Line colour is stored as the pair that starts at black. A second call must drop black to
        // red first, or two pairs would compete for the same colour.
        WGraphic g;
        g.setLineColor(Qt::red);
        g.setLineColor(Qt::blue);
        QCOMPARE(pairsText(g.colorPairs()), QString("#000000>#0000ff"));
        QCOMPARE(g.lineColor(), QColor(Qt::blue));
    }

    void skinTone_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("pairs");
        // The last pair leads to the same colour as the first one. At tone 3 that is #cf976d, so
        // the last pair maps this colour to itself.
        QTest::newRow("tone 3 on an svg") << "x.svg" << 3
            << "#f6e3d9>#cf976d #e6b068>#322d18 #e1caba>#a56c43 #ac8e8a>#9b7804 #ffeec8>#d5ab88 "
               "#ffdc5d>#d5ab88 #cf976d>#cf976d";
        // The metafile kinds skip one step each; the last pair built is
        // moved to the end by the final replace.
        QTest::newRow("tone 3 on wmf") << "wmfpic.wmf" << 3
            << "#f6e3d9>#cf976d #e6b068>#322d18 #e1caba>#a56c43 #ac8e8a>#9b7804 #ffeec8>#d5ab88 "
               "#ffdc5d>#d5ab88";
        // The wmf row holds all of the svg's pairs but the one from #cf976d, and the emf row holds
        // only that one.
        QTest::newRow("tone 5 on emf") << "EMFpic.emf" << 5 << "#cf976d>#ffaf80";
        // Six pairs map a colour to itself, but the last one still turns #cf976d into #f6e3d9, so
        // tone 0 is not the same as having no pairs.
        QTest::newRow("tone 0 is identity") << "x.svg" << 0
            << "#f6e3d9>#f6e3d9 #e6b068>#e6b068 #e1caba>#e1caba #ac8e8a>#ac8e8a #ffeec8>#ffeec8 "
               "#ffdc5d>#ffdc5d #cf976d>#f6e3d9";
        QTest::newRow("out of range adds only an empty pair") << "x.svg" << 9 << "->-";
    }
    void skinTone()
    {
        QFETCH(QString, file);
        QFETCH(int, tone);
        QFETCH(QString, pairs);
        WGraphic g;
        // The file name comes first because its ending decides which pairs the tone builds. No
        // picture of that name is created here, as the name alone is enough.
        g.setFilename(file);
        g.setSkinTone(tone);
        QCOMPARE(pairsText(g.colorPairs()), pairs);
        // The number is kept as given, even the 9 that matches no tone.
        QCOMPARE(g.skinTone(), tone);
    }

    void colourListReplacesPairsOfTheSameColours()
    {
        WGraphic g;
        g.setLineColor(Qt::red);
        g.setBackgroundColor(Qt::yellow);
        // Black is already in the list from the line colour. That pair is removed and the new one
        // is added at the end, so white to yellow, second before, now stands first.
        g.setColorList({{QColor(0, 0, 0), QColor(0, 128, 0)}, {QColor(1, 2, 3), QColor(4, 5, 6)}});
        QCOMPARE(pairsText(g.colorPairs()), QString("#ffffff>#ffff00 #000000>#008000 #010203>#040506"));
    }

    void changingTheFileKeepsThePairs()
    {
        WGraphic g;
        g.setLineColor(Qt::red);
        g.setFilename("w10x10 a");
        // The pairs belong to the picture object and not to the file it shows, so a recoloured
        // picture keeps its colours when another file is chosen.
        g.setFilename("w10x10 b");
        QCOMPARE(pairsText(g.colorPairs()), QString("#000000>#ff0000"));
    }

    void recolouredPixels()
    {
        WDrawingScope scope;
        // The directory is deleted with its files when dir goes out of scope. Declared before g,
        // it outlasts the picture that uses the file.
        QTemporaryDir dir;
        WGraphic g;
        g.setFilename(bandsSvg(dir.path()));
        g.setGeometry(0, 0, 30, 10);
        g.setSkinTone(4);
        g.setLineColor(QColor(200, 0, 0));
        // File, geometry and image are all 30 x 10, so nothing is scaled and the points at x = 5,
        // 15 and 25 fall in the middle of the three bands.
        const QImage image = WDocumentImages::draw(g, QSize(30, 10));
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(156, 109, 78));
        QCOMPARE(QColor(image.pixel(15, 5)), QColor(200, 0, 0));
        // No pair starts at white, so the third band has to keep its colour.
        QCOMPARE(QColor(image.pixel(25, 5)), QColor(255, 255, 255));
        // Painting asked once for the paper colour: off a desktop that is an
        // empty pair, added once.
        WDocumentImages::draw(g, QSize(30, 10));
        // The second drawing asks again; a picture that added a pair on each painting would have
        // two by now and grow with every repaint.
        QCOMPARE(g.colorPairs().count(WGraphic::ColorPair(QColor(), QColor())), 1);
    }

    // The skin of the pictures the suite ships (the Mulberry symbols' and
    // the Twemoji pictures') follows the tone: no tone changed anything
    // visible on them.
    void shippedPicturesTakeTheTone_data()
    {
        // Skin is the fill of the drawn band, shown the colour expected on the image. The values
        // are those of the pairs in skinTone_data: #ffeec8 leads to #d5ab88 at tone 3, which is
        // 213, 171, 136.
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("Mulberry, tone 0 keeps its own") << "#ffeec8" << 0 << QColor(255, 238, 200);
        QTest::newRow("Mulberry, tone 1") << "#ffeec8" << 1 << QColor(247, 222, 206);
        QTest::newRow("Mulberry, tone 3") << "#ffeec8" << 3 << QColor(213, 171, 136);
        QTest::newRow("Mulberry, tone 5") << "#ffeec8" << 5 << QColor(124, 83, 62);
        QTest::newRow("Twemoji, tone 0 keeps its own") << "#ffdc5d" << 0 << QColor(255, 220, 93);
        // Each skin colour has its own target. At tone 4 this one becomes 175, 126, 87, while
        // recolouredPixels expects 156, 109, 78 for #f6e3d9 at the same tone.
        QTest::newRow("Twemoji, tone 4") << "#ffdc5d" << 4 << QColor(175, 126, 87);
    }
    void shippedPicturesTakeTheTone()
    {
        QFETCH(QString, skin);
        QFETCH(int, tone);
        QFETCH(QColor, shown);
        WDrawingScope scope;
        QTemporaryDir dir;
        const QString path = dir.filePath("skin-band-test.svg");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                "<rect x='0' y='0' width='10' height='10' fill='" + skin.toLatin1() + "'/>"
                "<rect x='10' y='0' width='10' height='10' fill='#000000'/></svg>");
        // Closing writes out what is still buffered; otherwise the picture could be read from an
        // incomplete file.
        f.close();
        WGraphic g;
        g.setFilename(path);
        g.setGeometry(0, 0, 20, 10);
        // A tone chosen after another replaces it.
        g.setSkinTone(2);
        g.setSkinTone(tone);
        const QImage image = WDocumentImages::draw(g, QSize(20, 10));
        QCOMPARE(QColor(image.pixel(5, 5)), shown);
        // No line colour is set here, so black has no pair and the tone must leave the outline
        // alone.
        QCOMPARE(QColor(image.pixel(15, 5)), QColor(0, 0, 0));
    }

    void savedFormRoundTrips()
    {
        WGraphic g;
        g.setFilename("w20x10 saved");
        g.setSkinTone(2);
        g.setLineColor(QColor(10, 20, 30));
        WXmlSerializer out;
        g.serialize(out);
        WXmlSerializer in(out.toString());
        QVERIFY(in.isValid());
        // Reading starts at the current node, so it has to be moved to the picture's own node
        // before deserialize is called.
        in.setCurrentNode(in.firstChildDrawableNode());
        WGraphic back;
        QVERIFY(back.deserialize(in));
        QCOMPARE(back.filename(), QString("w20x10 saved"));
        QCOMPARE(back.skinTone(), 2);
        QCOMPARE(back.lineColor(), QColor(10, 20, 30));
        // The text also compares the order of the pairs, so loading must neither sort them nor add
        // the tone's pairs a second time.
        QCOMPARE(pairsText(back.colorPairs()), pairsText(g.colorPairs()));
    }

    void damagedPairIsReported()
    {
        WGraphic g;
        g.setLineColor(Qt::red);
        WXmlSerializer out;
        g.serialize(out);
        QString xml = out.toString();
        // This renames each occurrence, opening and closing tags alike, so the XML stays well
        // formed and only the expected name is missing. The failure must then come from reading
        // the pair and not from parsing.
        xml.replace("second", "secnod");
        WXmlSerializer in(xml);
        in.setCurrentNode(in.firstChildDrawableNode());
        WGraphic back;
        QVERIFY(!back.deserialize(in));
        // A pair that lacks one half is not kept with an empty colour in its place.
        QVERIFY(back.colorPairs().isEmpty());
    }

    void copyTakesFileAndColours()
    {
        WGraphic g;
        g.setFilename("w5x5 c");
        g.setSkinTone(1);
        g.setLineColor(Qt::green);
        g.setBackgroundColor(Qt::yellow);
        WGraphic copy;
        // The tone has to be copied as a number besides the pairs it produced, since skinTone() is
        // asked separately.
        copy.assignFrom(&g);
        QCOMPARE(copy.filename(), g.filename());
        QCOMPARE(copy.skinTone(), 1);
        QCOMPARE(copy.lineColor(), QColor(Qt::green));
        QCOMPARE(pairsText(copy.colorPairs()), pairsText(g.colorPairs()));
    }

    void remoteAddresses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("taken");
        // With no server set, no web address is taken, not even one over https.
        QTest::newRow("no server configured") << "" << "https://symbols.example.org/a.png" << false;
        QTest::newRow("plain http from the file") << "https://symbols.example.org/" << "http://evil.example.net/a.png" << false;
        QTest::newRow("plain http to the server") << "https://symbols.example.org/" << "http://symbols.example.org/a.png" << false;
        QTest::newRow("https elsewhere") << "https://symbols.example.org/" << "https://evil.example.net/a.png" << false;
        // The server's name is only the beginning of this longer host name. Comparing the
        // addresses as plain text would accept it, so hosts must match as a whole.
        QTest::newRow("server as a prefix of another host") << "https://symbols.example.org/" << "https://symbols.example.org.evil.net/a.png" << false;
        QTest::newRow("other port") << "https://symbols.example.org/" << "https://symbols.example.org:8443/a.png" << false;
        QTest::newRow("outside the server path") << "https://symbols.example.org/pics" << "https://symbols.example.org/private/a.png" << false;
        // The address begins with the server's path but means /x.png once the two dots are
        // resolved, so the path has to be resolved before it is compared.
        QTest::newRow("climbing out of the path") << "https://symbols.example.org/pics" << "https://symbols.example.org/pics/../x.png" << false;
        QTest::newRow("ftp") << "https://symbols.example.org/" << "ftp://symbols.example.org/a.png" << false;
        QTest::newRow("upper-case scheme") << "https://symbols.example.org/" << "HTTP://evil.example.net/a.png" << false;
        // The one accepted row: scheme, host and port agree and the path lies below /pics.
        QTest::newRow("the server over https") << "https://symbols.example.org/pics" << "https://symbols.example.org/pics/a.png" << true;
    }
    void remoteAddresses()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        QFETCH(bool, taken);
        WGraphic::setSymbolServer(server);
        QCOMPARE(WGraphic::remoteAddressAllowed(address), taken);
    }

    void plainHttpServerIsNotConfigured()
    {
        // A server without https is not stored at all, which leaves the same state as having none.
        WGraphic::setSymbolServer("http://symbols.example.org/");
        QVERIFY(WGraphic::symbolServer().isEmpty());
    }

    void namesThatOnlyContainAnAddressAreFiles()
    {
        WGraphic g;
        // Only a name that begins with a web scheme counts as an address. Here it stands further
        // in, so the whole text stays the file name.
        g.setFilename("w1x1 http://x/graphics/cat.emf");
        QCOMPARE(g.filename(), QString("w1x1 http://x/graphics/cat.emf"));
        QVERIFY(g.refusedAddress().isEmpty());
        // Capital letters in the scheme make no difference. The refused text goes to
        // refusedAddress() unchanged, while the file name is left empty.
        g.setFilename("HTTPS://evil.example.net/a.png");
        QVERIFY(g.filename().isEmpty());
        QCOMPARE(g.refusedAddress(), QString("HTTPS://evil.example.net/a.png"));
    }

    void storedHttpAddressIsNotFetchedButKept()
    {
        // A document names a picture on some host: opening it asks nobody,
        // shows nothing, and saving it again keeps what was stored.
        WXmlSerializer out;
        WGraphic g;
        g.setFilename("w10x10 x");
        g.serialize(out);
        QString xml = out.toString();
        // The name is exchanged in the saved text, so the address reaches the picture through
        // deserialize and not through setFilename.
        xml.replace("w10x10 x", "http://evil.example.net/track.png");
        WXmlSerializer in(xml);
        in.setCurrentNode(in.firstChildDrawableNode());
        WGraphic back;
        // A refused address is no reading error: the document still loads, unlike one with a
        // damaged pair.
        QVERIFY(back.deserialize(in));
        QVERIFY(back.filename().isEmpty());
        QCOMPARE(back.refusedAddress(), QString("http://evil.example.net/track.png"));
        WXmlSerializer again;
        back.serialize(again);
        QVERIFY(again.toString().contains("http://evil.example.net/track.png"));
    }
};

PARLANCE_TEST(tst_WGraphicColours)
#include "tst_WGraphicColours.moc"
