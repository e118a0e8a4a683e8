/*
 * Checks how one-time help is read from an XML file and how the help module decides whether to
 * show it. A sample text is written to a temporary folder once, the tests load packages from it by
 * element name, and a module subclass records the names it would have displayed. Suppressions are
 * kept in the program's shared settings and not in a module object, so a package, a fresh module
 * and a direct settings write all act on the same state. That state has to be cleared after each
 * test, or one test would hide help from the next.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WDirectoryProvider.h"
#include "WHelpModule.h"
#include "WOneTimeHelpPackage.h"
#include "WXmlSettings.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the boxes it would show instead of running a modal dialog.
class CountingHelpModule : public WHelpModule
{
public:
    // Names in the order of showing, repeats included, so a test can check both how often and for
    // what the box came up.
    QStringList shown;

protected:
    // Replaces just the last step: the checks made in showOneTimeHelp() still run before a name is
    // recorded.
    void runHelpBox(const WOneTimeHelpPackage& package) override { shown.append(package.packageName()); }
};

// Each child of the root is a case for loadPackage_data(). The nested welcome stands deeper and
// after the direct one, so its text "inner" would turn up in the result if depth were ignored and
// a later match won.
const char* const HelpXml =
    "<?xml version=\"1.0\"?>\n"
    "<help>\n"
    "  <welcome><![CDATA[<h1>Welcome</h1><p>First start.</p>]]></welcome>\n"
    "  <reassign-link suppressable=\"false\">&lt;b&gt;Links&lt;/b&gt; moved.</reassign-link>\n"
    "  <symbolsets suppressable=\"False\">Sets changed.</symbolsets>\n"
    "  <recovered-file>First copy.</recovered-file>\n"
    "  <recovered-file>Second copy.</recovered-file>\n"
    "  <nested><welcome>inner</welcome></nested>\n"
    "</help>\n";

}

class tst_WHelpModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs this after each test function and each data row, also after a failed one.
    void cleanup();
    void helpFileOfInterfaceLanguage();
    void loadPackage_data();
    void loadPackage();
    void unreadableFiles_data();
    void unreadableFiles();
    void suppressAndReset();
    void notSuppressableIgnoresSuppress();
    void anyValueSuppresses();
    void commonSuppressionSurvivesReset();
    void showingFollowsSuppression();

private:
    QString writeHelp(const QByteArray& content);
    QTemporaryDir m_dir;
    // Path of the file holding HelpXml, written once in initTestCase() and afterwards only read.
    QString m_file;
};

void tst_WHelpModule::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, which could do nothing useful without
    // the folder.
    QVERIFY(m_dir.isValid());
    m_file = writeHelp(HelpXml);
}

void tst_WHelpModule::cleanup()
{
    // A new module is enough for the reset, as the suppressions are in the settings and not in the
    // module that a test used.
    CountingHelpModule module;
    module.resetHelpSuppressions();
}

QString tst_WHelpModule::writeHelp(const QByteArray& content)
{
    // The counter outlives the call, so the names run help1.xml, help2.xml and so on, and a later
    // file never replaces the one m_file points to.
    static int n = 0;
    const QString path = m_dir.filePath(QStringLiteral("help%1.xml").arg(++n));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

void tst_WHelpModule::helpFileOfInterfaceLanguage()
{
    CountingHelpModule module;
    const QString folder = parlancore::pcl->directoryProvider()->path(WDir::ProgramLocale);
    const QString own = folder + QStringLiteral("onetimehelp_") + parlancore::pcl->currentLocaleDialect()
        + QStringLiteral(".xml");
    // A language without help of its own reads the English help the
    // program ships.
    QCOMPARE(module.helpFile(),
             QFileInfo::exists(own) ? own : folder + QStringLiteral("onetimehelp_English_UK.xml"));
    // The comparison alone would also pass for a fallback path that leads nowhere, so the file
    // itself is checked too.
    QVERIFY2(QFileInfo::exists(module.helpFile()), qPrintable(module.helpFile()));
}

void tst_WHelpModule::loadPackage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("suppressable");
    // The markup is gone from the plain text, and the step from heading to paragraph becomes one
    // line break.
    QTest::newRow("HTML in CDATA") << "welcome" << true << "Welcome\nFirst start." << true;
    // The entities turn into tags when the XML is parsed, and those tags are then read as HTML, so
    // the bold markup does not show up in the text.
    QTest::newRow("escaped HTML, not suppressable") << "reassign-link" << true << "Links moved." << false;
    // The attribute value is compared with its case: "False" does not count as false, and the
    // package stays suppressable.
    QTest::newRow("False differs from false") << "symbolsets" << true << "Sets changed." << true;
    QTest::newRow("first of two wins") << "recovered-file" << true << "First copy." << true;
    // A package that is not found reports itself suppressable, the same as one without the
    // attribute.
    QTest::newRow("missing package") << "regenerated-thirdparty-wordlist" << false << "" << true;
    QTest::newRow("empty name") << "" << false << "" << true;
}

void tst_WHelpModule::loadPackage()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QFETCH(bool, suppressable);
    WOneTimeHelpPackage package(m_file, name);
    QCOMPARE(package.isValid(), valid);
    QCOMPARE(package.property("valid").toBool(), valid);
    QCOMPARE(package.packageName(), name);
    QCOMPARE(package.helpText(), text);
    QCOMPARE(package.suppressable(), suppressable);
    QCOMPARE(package.helpDocument() != nullptr, valid);
    // An invalid package has a null document, so the parent can be asked for only here. The
    // package owns the document, which is deleted with it.
    if (valid)
        QCOMPARE(package.helpDocument()->parent(), &package);
}

void tst_WHelpModule::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    // This row and the empty file have the same content; the second column alone decides whether a
    // file is written.
    QTest::newRow("missing file") << QByteArray() << false;
    // The opening tag and its text come before the mismatch, so text read up to the error must not
    // be kept.
    QTest::newRow("malformed XML") << QByteArray("<help><welcome>unclosed</help>") << true;
    QTest::newRow("empty file") << QByteArray() << true;
    // The length is given because the first byte is zero and would end a C string at once: 3
    // escaped bytes and the 7 letters of "garbage" make 10.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x10garbage", 10) << true;
}

void tst_WHelpModule::unreadableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    const QString path = exists ? writeHelp(content) : m_dir.filePath(QStringLiteral("absent.xml"));
    WOneTimeHelpPackage package(path, QStringLiteral("welcome"));
    QVERIFY(!package.isValid());
    QVERIFY(package.helpText().isEmpty());
    CountingHelpModule module;
    module.showOneTimeHelp(package);
    QVERIFY(module.shown.isEmpty());
}

void tst_WHelpModule::suppressAndReset()
{
    CountingHelpModule module;
    WOneTimeHelpPackage package(m_file, QStringLiteral("welcome"));
    QVERIFY(!module.isPackageSuppressed(QStringLiteral("welcome")));
    package.suppress();
    // The key is the fixed path followed by the package name.
    QCOMPARE(parlancore::pcl->settings().readValue(QStringLiteral("/userhelp/suppressions/welcome")),
             QStringLiteral("suppressed"));
    QVERIFY(module.isPackageSuppressed(QStringLiteral("welcome")));
    QVERIFY(!module.isPackageSuppressed(QStringLiteral("symbolsets")));
    module.resetHelpSuppressions();
    QVERIFY(!module.isPackageSuppressed(QStringLiteral("welcome")));
}

void tst_WHelpModule::notSuppressableIgnoresSuppress()
{
    CountingHelpModule module;
    WOneTimeHelpPackage package(m_file, QStringLiteral("reassign-link"));
    QVERIFY(package.isValid());
    QVERIFY(!package.suppressable());
    // Called by name through the meta-object, which also proves that suppress() can be reached
    // that way. The result is true because the call took place, even though the package then
    // declines.
    QVERIFY(QMetaObject::invokeMethod(&package, "suppress"));
    QVERIFY(!module.isPackageSuppressed(QStringLiteral("reassign-link")));
}

void tst_WHelpModule::anyValueSuppresses()
{
    CountingHelpModule module;
    // The mere presence of a value counts, not its wording.
    QVERIFY(parlancore::pcl->settings().writeLocalValue(QStringLiteral("/userhelp/suppressions/symbolsets"),
                                                        QStringLiteral("yes please")));
    QVERIFY(module.isPackageSuppressed(QStringLiteral("symbolsets")));
}

void tst_WHelpModule::commonSuppressionSurvivesReset()
{
    WXmlSettings& settings = parlancore::pcl->settings();
    if (!settings.writeCommonGlobalValue(QStringLiteral("/userhelp/suppressions/recovered-file"),
                                         QStringLiteral("suppressed")))
        QSKIP("The common settings are not writable here.");
    CountingHelpModule module;
    QVERIFY(module.isPackageSuppressed(QStringLiteral("recovered-file")));
    module.resetHelpSuppressions();
    QVERIFY(module.isPackageSuppressed(QStringLiteral("recovered-file")));
    // The reset leaves the common settings alone, so cleanup() would not remove this key and the
    // test has to.
    settings.removeCommonGlobalKey(QStringLiteral("/userhelp/suppressions/recovered-file"));
    QVERIFY(!module.isPackageSuppressed(QStringLiteral("recovered-file")));
}

void tst_WHelpModule::showingFollowsSuppression()
{
    CountingHelpModule module;
    WOneTimeHelpPackage package(m_file, QStringLiteral("welcome"));
    module.showOneTimeHelp(package);
    module.showOneTimeHelp(package);
    // Showing a package does not suppress it; that takes a separate suppress().
    QCOMPARE(module.shown, QStringList({"welcome", "welcome"}));
    package.suppress();
    module.showOneTimeHelp(package);
    QCOMPARE(module.shown.size(), 2);
    module.resetHelpSuppressions();
    module.showOneTimeHelp(package);
    QCOMPARE(module.shown.size(), 3);
    // By name the package comes from the module's own help file, the one
    // the program ships: it explains changed symbol sets, and has nothing
    // for the first start, which shows nothing.
    module.showOneTimeHelp(QStringLiteral("welcome"));
    QCOMPARE(module.shown.size(), 3);
    module.showOneTimeHelp(QStringLiteral("symbolsets"));
    QCOMPARE(module.shown.size(), 4);
    QCOMPARE(module.shown.last(), QStringLiteral("symbolsets"));
}

PARLANCE_TEST(tst_WHelpModule)
#include "tst_WHelpModule.moc"
