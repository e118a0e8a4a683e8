/*
 * Drives ExportOptions as a live dialog, through its public widgets, against the application's
 * shared settings and against export information files on disk. Before a test runs, init() blanks
 * the keys under /export; the test then builds dialogs on the stack, changes controls, and calls
 * accept(), reject() or a sync method. Results are checked in values(), in the controls, in the
 * stored text and in the written file, since these can differ at a given moment. Settings and
 * temporary folder are shared by the tests, so blanking and distinct file names keep them apart.
 */
#include "WTestRegistry.h"

#include "ExportOptions.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// A key the dialog stores but this list lacks would carry its value from one test into the next.
const char* const kKeys[] = {"imageFormat", "extension", "quality", "path", "alwaysAskPath",
                             "paraNumberInName", "paraTextInName", "overwriteBehaviour", "confirmOverwrites",
                             "imageWidth", "margin", "cropToSentences", "requestPrefix", "syncOptions"};

// Blanks by writing an empty string. The tests that expect defaults depend on the dialog taking
// such a value as not set.
void clearExportSettings()
{
    WXmlSettings& settings = parlancore::pcl->settings();
    settings.setKey(QStringLiteral("/export"));
    for (const char* key : kKeys)
        settings.writeLocalValue(QLatin1String(key), QString());
}

// Selects /export on each call, because the settings object is shared and its current key may have
// moved since. Empty text is what the tests take as "nothing was stored".
QString stored(const char* key)
{
    WXmlSettings& settings = parlancore::pcl->settings();
    settings.setKey(QStringLiteral("/export"));
    return settings.readValue(QLatin1String(key));
}

// A file that cannot be opened gives a null string, so a contains() check on the result fails.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

// The snippets edition's export options: their defaults, the settings they
// keep, the sample file name, the export information file, and Cancel.
class tst_ExportOptions : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and also before each data row, so the rows of
    // sampleName() start blank too.
    void init() { clearExportSettings(); }
    void cleanupTestCase() { clearExportSettings(); }

    void defaultsWithoutSettings();
    void okStoresAndSetsUp();
    void cancelResetsTheControls();
    void sampleName_data();
    void sampleName();
    void atLeastOneNamePartStaysOn();
    void otherOverwriteTextMeansErase();
    void qualityOutsideTheRangeIsStoredClamped();
    void informationFileRoundTrip();
    void informationFileIsReadElementByElement();
    void missingInformationFileRefreshesTheControls();

private:
    // The folder lasts as long as the test object and is shared by its tests. No test may create
    // none.exportinfo in it, as one relies on that file being absent.
    QTemporaryDir m_dir;
};

void tst_ExportOptions::defaultsWithoutSettings()
{
    ExportOptions options;
    const ExportOptions::Values& v = options.values();
    // The path below has a default, yet that alone does not count as set up; only a stored or
    // accepted folder does.
    QVERIFY(!v.setUp);
    QCOMPARE(v.path, ExportOptions::defaultExportFolder());
    QVERIFY(v.path.endsWith(QStringLiteral("snippets")));
    QCOMPARE(v.imageFormat, int(ExportOptions::Jpeg));
    QCOMPARE(v.extension, int(ExportOptions::Jpg));
    QCOMPARE(v.quality, 100);
    QCOMPARE(v.imageWidth, 1000);
    QCOMPARE(v.margin, 0.5);
    QVERIFY(v.paraNumberInName);
    QVERIFY(!v.paraTextInName);
    QCOMPARE(v.overwriteBehaviour, int(ExportOptions::Erase));
    QVERIFY(v.confirmOverwrites);
    QVERIFY(!v.cropToSentences);
    QVERIFY(!v.requestPrefix);
    QVERIFY(v.syncOptions);
    QVERIFY(options.eraseDirRadioButton->isChecked());
}

void tst_ExportOptions::okStoresAndSetsUp()
{
    {
        // The inner scope destroys this dialog before the checks below, so they see what reached
        // the settings and not a live object.
        ExportOptions options;
        options.eraseConfirmCheckBox->setChecked(false);
        options.pngFormatButton->setChecked(true);
        options.pathLineEdit->setText(m_dir.path());
        options.marginSpinBox->setValue(0.25);
        options.accept();
        QVERIFY(options.values().setUp);
    }
    QCOMPARE(stored("confirmOverwrites"), QStringLiteral("n"));
    QCOMPARE(stored("imageFormat"), QStringLiteral("png"));
    QCOMPARE(stored("margin"), QStringLiteral("0.25"));
    // Not touched above, yet stored: accept() also writes options left at their defaults.
    QCOMPARE(stored("overwriteBehaviour"), QStringLiteral("erase"));
    // A stored folder counts as set up at the next start.
    ExportOptions again;
    QVERIFY(again.values().setUp);
    QCOMPARE(again.values().path, m_dir.path());
    QVERIFY(!again.values().confirmOverwrites);
}

void tst_ExportOptions::cancelResetsTheControls()
{
    ExportOptions options;
    options.pngFormatButton->setChecked(true);
    options.imageWidthSpinBox->setValue(333);
    options.pathLineEdit->setText(QStringLiteral("/somewhere/else"));
    options.reject();
    QVERIFY(options.jpgFormatButton->isChecked());
    QCOMPARE(options.imageWidthSpinBox->value(), 1000);
    QCOMPARE(options.pathLineEdit->text(), ExportOptions::defaultExportFolder());
    QVERIFY(!options.values().setUp);
    // init() blanked this key, so empty text shows that reject() wrote nothing.
    QVERIFY(stored("imageWidth").isEmpty());
    // A later save takes what the controls hold: the options in use.
    const QString info = m_dir.filePath(QStringLiteral("cancel.exportinfo"));
    // Had reject() left 333 in the spin box, this call would have carried it into values() and the
    // file.
    options.syncOptionsTo(info);
    QCOMPARE(options.values().imageWidth, 1000);
    // XML names are case sensitive: the element is imagewidth although the settings key is
    // imageWidth, while imageFormat keeps its capital.
    QVERIFY(fileText(info).contains(QStringLiteral("<imagewidth>1000</imagewidth>")));
    QVERIFY(fileText(info).contains(QStringLiteral("<imageFormat>jpg</imageFormat>")));
}

void tst_ExportOptions::sampleName_data()
{
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<bool>("png");
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QString>("sample");
    // The values must follow the order and types of the columns above. Here the number alone gives
    // "01", then the extension.
    QTest::newRow("number, jpg") << true << false << false << false << false << "01.jpg";
    QTest::newRow("text, png, prefix") << false << true << true << true << false
                                       << "prefixThe Cat Sat On The Mat.png";
    // With both parts on, the number comes first and " - " joins it to the text.
    QTest::newRow("both, jpeg") << true << true << false << false << true << "01 - The Cat Sat On The Mat.jpeg";
}

void tst_ExportOptions::sampleName()
{
    QFETCH(bool, number);
    QFETCH(bool, text);
    QFETCH(bool, prefix);
    QFETCH(bool, png);
    QFETCH(bool, jpeg);
    QFETCH(QString, sample);
    ExportOptions options;
    // Text is set before number. The number is on by default, so in the text-only row the other
    // order would leave both parts off for a moment, a state the dialog corrects when it is
    // clicked into.
    options.sentenceTextToolButton->setChecked(text);
    options.paraNumberToolButton->setChecked(number);
    options.prefixCheckBox->setChecked(prefix);
    (png ? options.pngFormatButton : options.jpgFormatButton)->setChecked(true);
    (jpeg ? options.jpegRadioButton : options.jpgRadioButton)->setChecked(true);
    // setChecked() emits toggled() but not clicked(), so the label is rebuilt explicitly before it
    // is read.
    options.fileNamingChanged();
    QCOMPARE(options.exampleFilenameLabel->text(), sample);
    QCOMPARE(options.jpgRadioButton->isEnabled(), !png);
}

void tst_ExportOptions::atLeastOneNamePartStaysOn()
{
    ExportOptions options;
    // The simulated clicks need an exposed window with the buttons' page in front.
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    options.tabWidget->setCurrentIndex(1);
    QVERIFY(options.paraNumberToolButton->isChecked());
    QVERIFY(!options.sentenceTextToolButton->isChecked());
    // Switching off the only active part makes the dialog switch on the other: number only becomes
    // text only, and the next click reverses it.
    QTest::mouseClick(options.paraNumberToolButton, Qt::LeftButton);
    QVERIFY(!options.paraNumberToolButton->isChecked());
    QVERIFY(options.sentenceTextToolButton->isChecked());
    QTest::mouseClick(options.sentenceTextToolButton, Qt::LeftButton);
    QVERIFY(options.paraNumberToolButton->isChecked());
    QVERIFY(!options.sentenceTextToolButton->isChecked());
}

void tst_ExportOptions::otherOverwriteTextMeansErase()
{
    WXmlSettings& settings = parlancore::pcl->settings();
    settings.setKey(QStringLiteral("/export"));
    settings.writeLocalValue(QStringLiteral("overwriteBehaviour"), QStringLiteral("replace"));
    // A new dialog is built for each check because the settings are read at construction. The
    // unknown word "replace" falls back to Erase.
    QCOMPARE(ExportOptions().values().overwriteBehaviour, int(ExportOptions::Erase));
    // Selected again, since building the dialog may have moved the current key of the shared
    // settings.
    settings.setKey(QStringLiteral("/export"));
    settings.writeLocalValue(QStringLiteral("overwriteBehaviour"), QStringLiteral("overwrite"));
    QCOMPARE(ExportOptions().values().overwriteBehaviour, int(ExportOptions::Overwrite));
}

void tst_ExportOptions::qualityOutsideTheRangeIsStoredClamped()
{
    WXmlSettings& settings = parlancore::pcl->settings();
    settings.setKey(QStringLiteral("/export"));
    settings.writeLocalValue(QStringLiteral("quality"), QStringLiteral("0"));
    ExportOptions options;
    // The stored 0 reaches values() unchanged, while the spin box raises it to its minimum of 1.
    // accept() takes the control's number, so 1 is stored.
    QCOMPARE(options.values().quality, 0);
    QCOMPARE(options.jpgQualityspinBox->value(), 1);
    options.accept();
    QCOMPARE(stored("quality"), QStringLiteral("1"));
}

void tst_ExportOptions::informationFileRoundTrip()
{
    const QString info = m_dir.filePath(QStringLiteral("story.exportinfo"));
    ExportOptions options;
    options.syncOptionsTo(info);
    QDomDocument doc;
    QFile file(info);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(doc.setContent(&file));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("exportinformation"));
    QCOMPARE(root.firstChildElement(QStringLiteral("imageFormat")).text(), QStringLiteral("jpg"));
    QCOMPARE(root.firstChildElement(QStringLiteral("quality")).text(), QStringLiteral("100"));
    QCOMPARE(root.firstChildElement(QStringLiteral("margin")).text(), QStringLiteral("0.5"));
    QCOMPARE(root.firstChildElement(QStringLiteral("imagewidth")).text(), QStringLiteral("1000"));
    QCOMPARE(root.firstChildElement(QStringLiteral("croptosentences")).text(), QStringLiteral("n"));

    options.pngFormatButton->setChecked(true);
    options.croppingRadioButton->setChecked(true);
    options.syncOptionsTo(info);
    // Settings are still blank, so this dialog starts with jpg and no cropping; png can only come
    // from the second write to the file.
    ExportOptions other;
    other.syncOptionsFrom(info);
    QCOMPARE(other.values().imageFormat, int(ExportOptions::Png));
    QVERIFY(other.values().cropToSentences);
    QVERIFY(other.croppingRadioButton->isChecked());
    // Reading neither stores nor sets up.
    QVERIFY(!other.values().setUp);
    QVERIFY(stored("imageFormat").isEmpty());
}

void tst_ExportOptions::informationFileIsReadElementByElement()
{
    const QString info = m_dir.filePath(QStringLiteral("other.exportinfo"));
    QFile file(info);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The root is not exportinformation, yet its children are still found by name. The width
    // becomes 640, the unreadable margin becomes 0.0 instead of keeping 0.5, and the absent
    // quality stays 100.
    file.write("<settings><imagewidth>640</imagewidth><margin>x</margin></settings>");
    file.close();
    ExportOptions options;
    options.syncOptionsFrom(info);
    QCOMPARE(options.values().imageWidth, 640);
    QCOMPARE(options.values().margin, 0.0);
    QCOMPARE(options.values().quality, 100);
}

void tst_ExportOptions::missingInformationFileRefreshesTheControls()
{
    ExportOptions options;
    options.imageWidthSpinBox->setValue(50);
    options.syncOptionsFrom(m_dir.filePath(QStringLiteral("none.exportinfo")));
    // With no file to read, the options in use stay as they were and the pending 50 in the control
    // gives way to them.
    QCOMPARE(options.values().imageWidth, 1000);
    QCOMPARE(options.imageWidthSpinBox->value(), 1000);
}

PARLANCE_TEST(tst_ExportOptions)
#include "tst_ExportOptions.moc"
