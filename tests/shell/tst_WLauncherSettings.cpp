/*
 * Values are kept in an XML file as a tree of elements, where each part of a key such as
 * "/launcher/size" is one element below a root named after the module. The first group of tests
 * works on WLauncherSettings itself: how keys resolve, what a write creates, and which files must
 * be left untouched. The second group saves a WCustomInterfaceInfo below a key and loads it into a
 * fresh object, which shows what is stored and which defaults apply. Every test function and data
 * row gets a file name of its own, so nothing carries over between them.
 */
#include "WTestRegistry.h"

#include "WCustomInterfaceInfo.h"
#include "WLauncherSettings.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A file that is missing or cannot be opened gives an empty string, so a check that some text is
// absent means little unless another check shows that the file has content.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

// The launcher's settings file, and the custom interfaces kept in it.
class tst_WLauncherSettings : public QObject
{
    Q_OBJECT
private slots:
    // This runs before every data row as well as every test function, so the names run
    // launcher1.xml, launcher2.xml and so on. The file does not exist yet; a test that needs one
    // writes it.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("launcher%1.xml").arg(++m_count));
    }
    void keysResolveToTheSameElement_data();
    void keysResolveToTheSameElement();
    void segmentsAreDirectChildrenOnly();
    void writingCreatesThePathAndReplaces();
    void removeKeepsTheAncestors();
    void emptyFileStartsTheDocument();
    void unreadableFileGivesNothing();
    void fileOfAnotherRootIsLeftAlone_data();
    void fileOfAnotherRootIsLeftAlone();
    void readOnlyFileIsLeftAlone();
    void backupKeepsAnOlderCopy();
    void enumKeysListsChildren();

    void descriptionRoundTrip();
    void descriptionWithoutDocumentSettings();
    void validity_data();
    void validity();
    void documentValues_data();
    void documentValues();
    void equalityComparesTheStringsOnly();

private:
    // One folder serves the whole class and is deleted with it.
    QTemporaryDir m_dir;
    QString m_file;
    int m_count = 0;
};

void tst_WLauncherSettings::keysResolveToTheSameElement_data()
{
    QTest::addColumn<QString>("currentKey");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("relative and absolute") << "/launcher/options" << "size" << "/launcher/options/size";
    // Case does not matter in any part of the key, neither in the current key nor in the one
    // passed.
    QTest::newRow("differing case") << "/launcher/options" << "Size" << "/LAUNCHER/Options/SIZE";
    // Empty parts between slashes are ignored.
    QTest::newRow("doubled slashes") << "" << "/launcher//options/size" << "/launcher/options/size";
    // A leading slash starts from the root, so "/elsewhere" has no effect.
    QTest::newRow("absolute ignores the current key") << "/elsewhere" << "/launcher/size" << "/launcher/size";
}

void tst_WLauncherSettings::keysResolveToTheSameElement()
{
    QFETCH(QString, currentKey);
    QFETCH(QString, written);
    QFETCH(QString, read);
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    QVERIFY(settings.writable());
    settings.setKey(currentKey);
    QVERIFY(settings.writeValue(written, QStringLiteral("42")));
    // With the current key cleared, the read has to find the element from its own absolute key.
    settings.setKey(QString());
    QCOMPARE(settings.readValue(read), QStringLiteral("42"));
    // The module name is passed with a capital, but the root element is written in lower case.
    QVERIFY(fileText(m_file).contains(QStringLiteral("<quillpage>")));
}

void tst_WLauncherSettings::segmentsAreDirectChildrenOnly()
{
    // "interfaces" occurs deeper in an earlier branch: the key below the
    // root must not land there.
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE Quillpage:settings>\n<quillpage>\n <old>\n  <interfaces>\n   <size>1</size>\n"
               "  </interfaces>\n </old>\n</quillpage>\n");
    file.close();
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    // A search through all descendants would find the 1 below "old" here.
    QCOMPARE(settings.readValue(QStringLiteral("/interfaces/size")), QString());
    QVERIFY(settings.writeValue(QStringLiteral("/interfaces/size"), QStringLiteral("2")));
    QCOMPARE(settings.readValue(QStringLiteral("/interfaces/size")), QStringLiteral("2"));
    // The write made a new branch directly below the root, and the deeper element kept its value.
    QCOMPARE(settings.readValue(QStringLiteral("/old/interfaces/size")), QStringLiteral("1"));
}

void tst_WLauncherSettings::writingCreatesThePathAndReplaces()
{
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    QVERIFY(settings.writeValue(QStringLiteral("/launcher/interfaces/custom0/xmlFile"), QStringLiteral("a.wi")));
    // Element names are written in lower case, so "xmlFile" becomes "xmlfile"; the value keeps its
    // case.
    QVERIFY(fileText(m_file).contains(QStringLiteral("<xmlfile>a.wi</xmlfile>")));
    QVERIFY(settings.writeValue(QStringLiteral("/launcher/interfaces/custom0/xmlFile"), QStringLiteral("b.wi")));
    QCOMPARE(settings.readValue(QStringLiteral("/launcher/interfaces/custom0/xmlfile")), QStringLiteral("b.wi"));
    // Reading back "b.wi" alone would not show a second element left beside the first, so the
    // elements are counted.
    QCOMPARE(fileText(m_file).count(QStringLiteral("<xmlfile>")), 1);
}

void tst_WLauncherSettings::removeKeepsTheAncestors()
{
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    // Nothing exists yet, but the call succeeds and creates the parents "a" and "b" on its way to
    // "c".
    QVERIFY(settings.removeKey(QStringLiteral("/a/b/c")));
    const QString text = fileText(m_file);
    // The closing bracket is left out of the search because an element without content may be
    // written as "<b/>".
    QVERIFY(text.contains(QStringLiteral("<b")));
    QVERIFY(!text.contains(QStringLiteral("<c")));
    QVERIFY(settings.writeValue(QStringLiteral("/a/b/c"), QStringLiteral("x")));
    QVERIFY(settings.removeKey(QStringLiteral("/a/b/c")));
    QCOMPARE(settings.readValue(QStringLiteral("/a/b/c")), QString());
}

// A file of zero bytes is not valid XML, yet it counts as a new document, unlike one with broken
// content. The document type keeps the module name's capital while the root is in lower case.
void tst_WLauncherSettings::emptyFileStartsTheDocument()
{
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    QCOMPARE(settings.readValue(QStringLiteral("/x")), QString());
    QVERIFY(settings.writeValue(QStringLiteral("/x"), QStringLiteral("1")));
    QDomDocument doc;
    QFile again(m_file);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY(doc.setContent(&again));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("quillpage"));
    QVERIFY(fileText(m_file).startsWith(QStringLiteral("<!DOCTYPE Quillpage:settings>")));
}

// When the file does not parse, reads and lists come back empty and a write is refused, so the
// text stays as it was for someone to repair.
void tst_WLauncherSettings::unreadableFileGivesNothing()
{
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<quillpage><broken>");
    file.close();
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    QCOMPARE(settings.readValue(QStringLiteral("/broken")), QString());
    QVERIFY(settings.enumKeys(QStringLiteral("/")).isEmpty());
    QVERIFY(!settings.writeValue(QStringLiteral("/broken"), QStringLiteral("1")));
    QCOMPARE(fileText(m_file), QStringLiteral("<quillpage><broken>"));
}

// A file whose root is not the module's: a write used to add a second root,
// so the write reported success, was lost, and the file no longer parsed
// (every later write failed).
void tst_WLauncherSettings::fileOfAnotherRootIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("another element") << QByteArray("<flagdocumentsettingsdata>1</flagdocumentsettingsdata>");
    // The root is compared with regard to case: "Quillpage" is not "quillpage", although keys
    // below the root ignore case.
    QTest::newRow("the module in other letters") << QByteArray("<Quillpage><x>1</x></Quillpage>\n");
    QTest::newRow("another program's settings")
        << QByteArray("<!DOCTYPE ListKeeper:settings>\n<listkeeper>\n <x>1</x>\n</listkeeper>\n");
}

void tst_WLauncherSettings::fileOfAnotherRootIsLeftAlone()
{
    QFETCH(QByteArray, text);
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    // writable() tells only whether the file can be written to. The wrong root shows when a write
    // or a removal returns false.
    QVERIFY(settings.writable());
    QCOMPARE(settings.readValue(QStringLiteral("/x")), QString());
    QVERIFY(!settings.writeValue(QStringLiteral("/x"), QStringLiteral("2")));
    QVERIFY(!settings.removeKey(QStringLiteral("/x")));
    QCOMPARE(fileText(m_file).toUtf8(), text);
}

void tst_WLauncherSettings::readOnlyFileIsLeftAlone()
{
    {
        // This object creates the file and is gone before the mode changes, so the one made below
        // meets a file that is already read-only.
        WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
        QVERIFY(settings.writeValue(QStringLiteral("/x"), QStringLiteral("1")));
    }
    QFile::setPermissions(m_file, QFile::ReadOwner);
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    // A superuser can write to the file whatever its mode, which leaves nothing to test.
    if (settings.writable())
        QSKIP("Running with rights that ignore file modes.");
    QVERIFY(!settings.writeValue(QStringLiteral("/x"), QStringLiteral("2")));
    QVERIFY(!settings.removeKey(QStringLiteral("/x")));
    // Reading must go on working when writing is refused.
    QCOMPARE(settings.readValue(QStringLiteral("/x")), QStringLiteral("1"));
    // The right to write is given back because some systems do not delete read-only files, and the
    // temporary folder has to be removed.
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
}

// The first backup copies the file while it holds 1. The second call finds the copy there and
// returns false, so the copy still holds 1 although the file now says 2.
void tst_WLauncherSettings::backupKeepsAnOlderCopy()
{
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    QVERIFY(settings.writeValue(QStringLiteral("/x"), QStringLiteral("1")));
    QVERIFY(settings.createBackup());
    QVERIFY(settings.writeValue(QStringLiteral("/x"), QStringLiteral("2")));
    QVERIFY(!settings.createBackup());
    QVERIFY(fileText(m_file + QStringLiteral(".bak")).contains(QStringLiteral("<x>1</x>")));
}

// The writes use keys relative to the current one and the listing uses the absolute key. The names
// come back in the order in which they were written.
void tst_WLauncherSettings::enumKeysListsChildren()
{
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    settings.setKey(QStringLiteral("/launcher/interfaces"));
    QVERIFY(settings.writeValue(QStringLiteral("custom0/xmlFile"), QStringLiteral("a")));
    QVERIFY(settings.writeValue(QStringLiteral("custom1/xmlFile"), QStringLiteral("b")));
    QCOMPARE(settings.enumKeys(QStringLiteral("/launcher/interfaces")),
             (QStringList{QStringLiteral("custom0"), QStringLiteral("custom1")}));
}

// Values that differ from the defaults are set in several groups, so that a value lost on the way
// shows up as its default.
void tst_WLauncherSettings::descriptionRoundTrip()
{
    WCustomInterfaceInfo info(QStringLiteral("play.wi"), QStringLiteral("Play"), QStringLiteral("play.png"),
                              QStringLiteral("room.env"));
    // The document values are stored only with this flag set; the switch values have a flag of
    // their own further down.
    info.setDocumentSettingsData(true);
    info.setSymbolChooser(true);
    // The details are copied, changed and set again, so the fields not named here keep their
    // values.
    WCreateDetails font = info.fontDetails();
    font.size = 1400;
    font.face = QStringLiteral("Andika");
    font.colour = QColor(10, 20, 30, 40);
    // Only this height is set here. Loading fills symbolHeight from the stored number too, which
    // is checked below.
    font.potentialSymbolHeight = 2500;
    info.setFontDetails(font);
    WSpeechDetails speech;
    speech.afterWord = true;
    speech.defaultVoice = QStringLiteral("Alva");
    info.setSpeechDetails(speech);
    info.setSwitchSettingsData(true);
    WSwitchDetails sw;
    sw.scanRate = 1.25;
    sw.scanKey = Qt::Key_Space;
    sw.scanIndicatorColor = QColor(255, 0, 0);
    info.setSwitchDetails(sw);
    info.saveData(QStringLiteral("/launcher/interfaces/custom0"), m_file, QStringLiteral("Quillpage"));

    WCustomInterfaceInfo read;
    QVERIFY(read.loadData(QStringLiteral("/launcher/interfaces/custom0"), m_file, QStringLiteral("Quillpage")));
    // The comparison looks only at the strings, so each of the other values needs its own check
    // after it.
    QCOMPARE(read, info);
    QCOMPARE(read.envFile(), QStringLiteral("room.env"));
    QVERIFY(read.documentSettingsData());
    QVERIFY(read.symbolChooser());
    QVERIFY(!read.graphicBrowser());
    QCOMPARE(read.fontDetails().size, 1400);
    QCOMPARE(read.fontDetails().face, QStringLiteral("Andika"));
    QCOMPARE(read.fontDetails().colour, QColor(10, 20, 30, 40));
    QCOMPARE(read.fontDetails().symbolHeight, 2500);
    QVERIFY(read.speechDetails().afterWord);
    QCOMPARE(read.speechDetails().defaultVoice, QStringLiteral("Alva"));
    QVERIFY(read.switchSettingsData());
    QCOMPARE(read.switchDetails().scanRate, 1.25);
    QCOMPARE(read.switchDetails().scanKey, int(Qt::Key_Space));
    // The select key was not set above, so this is the default of the details surviving the round
    // trip.
    QCOMPARE(read.switchDetails().selectKey, int(Qt::Key_End));
    QCOMPARE(read.switchDetails().scanIndicatorColor, QColor(255, 0, 0));
    QVERIFY(fileText(m_file).contains(QStringLiteral("<fontpointsize>1400</fontpointsize>")));
}

// With the flag off, only the flag itself is stored from the document group. The symbol chooser
// switched on here is therefore lost, and the loaded object keeps its defaults.
void tst_WLauncherSettings::descriptionWithoutDocumentSettings()
{
    WCustomInterfaceInfo info(QStringLiteral("a.wi"), QStringLiteral("A"), QString());
    info.setSymbolChooser(true);
    info.saveData(QStringLiteral("/launcher/interfaces/custom1"), m_file, QStringLiteral("Quillpage"));
    const QString text = fileText(m_file);
    QVERIFY(text.contains(QStringLiteral("<flagdocumentsettingsdata>0</flagdocumentsettingsdata>")));
    QVERIFY(!text.contains(QStringLiteral("fontpointsize")));
    QVERIFY(!text.contains(QStringLiteral("symbolchooser")));

    WCustomInterfaceInfo read;
    QVERIFY(read.loadData(QStringLiteral("/launcher/interfaces/custom1"), m_file, QStringLiteral("Quillpage")));
    QVERIFY(!read.symbolChooser());
    QCOMPARE(read.fontDetails().size, 1000);
    QCOMPARE(read.fontDetails().face, QStringLiteral("Comic sans MS"));
    QCOMPARE(read.spacingDetails().numberOfTabs, -1);
}

// A valid entry needs an interface file and, to show on its button, a caption or a picture.
void tst_WLauncherSettings::validity_data()
{
    QTest::addColumn<QString>("xmlFile");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("valid");
    QTest::newRow("file and picture") << "a.wi" << "" << "a.png" << true;
    QTest::newRow("file and caption") << "a.wi" << "A" << "" << true;
    QTest::newRow("caption without file") << "" << "A" << "a.png" << false;
    QTest::newRow("file alone") << "a.wi" << "" << "" << false;
}

void tst_WLauncherSettings::validity()
{
    QFETCH(QString, xmlFile);
    QFETCH(QString, button);
    QFETCH(QString, image);
    QFETCH(bool, valid);
    WCustomInterfaceInfo info(xmlFile, button, image);
    // The flag is set in every row, so its value after loading shows whether the load went beyond
    // the strings.
    info.setDocumentSettingsData(true);
    QCOMPARE(info.isValid(), valid);
    // Saving does not depend on validity: "file alone" is invalid, yet its file name is read back
    // below.
    info.saveData(QStringLiteral("/i/e"), m_file, QStringLiteral("Quillpage"));
    WCustomInterfaceInfo read;
    QCOMPARE(read.loadData(QStringLiteral("/i/e"), m_file, QStringLiteral("Quillpage")), valid);
    QCOMPARE(read.XMLFile(), xmlFile);
    // An invalid entry reads only its four strings.
    QCOMPARE(read.documentSettingsData(), valid);
}

void tst_WLauncherSettings::documentValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");
    // A flag is true for a number other than 0, not just for 1. A word such as "yes" is no number
    // and gives false.
    QTest::newRow("flag as 2") << "fontItalic" << "2" << QVariant(true);
    QTest::newRow("flag as a word") << "fontItalic" << "yes" << QVariant(false);
    QTest::newRow("empty flag unchanged") << "fontItalic" << "" << QVariant(false);
    QTest::newRow("three-part colour") << "colorLineColor" << "10:20:30" << QVariant(QColor(10, 20, 30));
    // A colour needs at least three parts; with two the result is an invalid QColor, not the
    // default black.
    QTest::newRow("two-part colour") << "colorLineColor" << "10:20" << QVariant(QColor());
    QTest::newRow("empty colour unchanged") << "colorLineColor" << "" << QVariant(QColor(0, 0, 0));
    QTest::newRow("graphic size") << "graphicSize" << "2500" << QVariant(2500);
    // Text that is not a number replaces the default with 0.
    QTest::newRow("number that is no number") << "graphicSize" << "big" << QVariant(0);
}

// The entry is written value by value instead of through saveData(), so that texts can be tested
// which saving would not produce.
void tst_WLauncherSettings::documentValues()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    WLauncherSettings settings(m_file, QStringLiteral("Quillpage"));
    settings.setKey(QStringLiteral("/i/e/interfaceButtonData"));
    // A file and a caption make the entry valid; without them loading would stop after the strings
    // and never reach the value under test.
    settings.writeValue(QStringLiteral("xmlFile"), QStringLiteral("a.wi"));
    settings.writeValue(QStringLiteral("buttonName"), QStringLiteral("A"));
    settings.setKey(QStringLiteral("/i/e/documentSettingsData"));
    // The document values are read only when this flag is on.
    settings.writeValue(QStringLiteral("flagDocumentSettingsData"), QStringLiteral("1"));
    // For the rows with empty text the element is not written at all, so they show that an absent
    // value leaves the default in place.
    if (!text.isEmpty())
        settings.writeValue(key, text);
    WCustomInterfaceInfo read;
    QVERIFY(read.loadData(QStringLiteral("/i/e"), m_file, QStringLiteral("Quillpage")));
    if (key == QLatin1String("fontItalic")) {
        QCOMPARE(QVariant(read.fontDetails().italic), expected);
    } else if (key == QLatin1String("colorLineColor")) {
        QCOMPARE(QVariant(read.colorDetails().lineColor), expected);
    } else {
        // The one stored size must arrive in both heights.
        QCOMPARE(QVariant(read.fontDetails().symbolHeight), expected);
        QCOMPARE(QVariant(read.fontDetails().potentialSymbolHeight), expected);
    }
}

// A different font size leaves the two equal, while a different environment file, one of the
// strings, makes them unequal.
void tst_WLauncherSettings::equalityComparesTheStringsOnly()
{
    WCustomInterfaceInfo a(QStringLiteral("a.wi"), QStringLiteral("A"), QString());
    WCustomInterfaceInfo b = a;
    WCreateDetails font;
    font.size = 2000;
    b.setFontDetails(font);
    QVERIFY(a == b);
    b.setEnvFile(QStringLiteral("x.env"));
    QVERIFY(a != b);
}

PARLANCE_TEST(tst_WLauncherSettings)
#include "tst_WLauncherSettings.moc"
