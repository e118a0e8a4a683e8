// The program's start-up log: turned on by "-log" in any case, anywhere in
// the command line; each line stamped with the local time and written as
// UTF-16 little-endian with CR LF; a run without the switch writes nothing.
// And the settings file the program starts from.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFolionneApp.h"
#include "CIniSettingsStore.h"
#include "CRunLog.h"
#include "CSplashWnd.h"

#include <QGuiApplication>
#include <QScreen>

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

namespace {

// Decodes the log by hand, two bytes to a character, low byte first, so the bytes 41 00 0D 00 0A
// 00 become "A" and a line end, and the result is the single line "A". A file that cannot be
// opened and an empty file both give an empty list, so callers must check the size before they use
// first() or last().
QStringList logLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QString text;
    // The casts to uchar matter where char is signed: "í" is stored as ED 00, and without the cast
    // the ED would be widened to FFED. An odd byte at the end has no partner and is dropped.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(ushort(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Each finished line ends in CR LF, so split() leaves one empty piece after the last one. Only
    // that piece is removed; empty lines in the middle stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class tst_FolionneStartup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, even when a failed check has
    // returned early, so the next one does not begin with the log still open.
    void cleanup() { CRunLog::Get().Close(); }

    void logSwitch_data()
    {
        // The rows cover both the search and its limits: "x-logy" holds "-log" from its second
        // character on and counts, while "log" lacks the dash and does not.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("logged");
        QTest::newRow("capitals") << QStringList{QStringLiteral("folionne"), QStringLiteral("-LOG")} << true;
        QTest::newRow("inside a word") << QStringList{QStringLiteral("folionne"), QStringLiteral("x-logy")} << true;
        QTest::newRow("after a document") << QStringList{QStringLiteral("folionne"), QStringLiteral("a.fnk"), QStringLiteral("-Log")} << true;
        QTest::newRow("none") << QStringList{QStringLiteral("folionne"), QStringLiteral("a.fnk")} << false;
        QTest::newRow("log without dash") << QStringList{QStringLiteral("folionne"), QStringLiteral("log")} << false;
    }
    void logSwitch()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, logged);
        WFolionneFixture fx;
        const QString path = fx.root() + QStringLiteral("/folionne2_log.txt");
        CRunLog::Get().SetDefaultPath(path);
        // The switch is looked for in one joined string, such as "folionne a.fnk -Log", so its
        // place among the arguments makes no difference. The path is set beforehand, so that a log
        // which is turned on goes to the fixture's folder.
        CRunLog::Get().CheckSwitch(arguments.join(QLatin1Char(' ')));
        CRunLog::Get().Write(QStringLiteral("Una línea."));
        CRunLog::Get().Close();
        // Without the switch the file must not exist at all; an empty one would fail here too.
        QCOMPARE(QFileInfo::exists(path), logged);
        if (!logged)
            return;
        const QStringList lines = logLines(path);
        QCOMPARE(lines.size(), 1);
        // "%A, %d/%m/%Y, %H:%M:%S: " then the text.
        static const QRegularExpression stamp(QStringLiteral("^\\w+, \\d\\d/\\d\\d/\\d{4}, \\d\\d:\\d\\d:\\d\\d: Una línea\\.$"));
        QVERIFY2(stamp.match(lines.first()).hasMatch(), qPrintable(lines.first()));
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The first character is the first letter of the weekday, matched above by \w, so its high
        // byte is zero. A line that starts with "M" must begin 4D 00; the other byte order would
        // give 00 4D.
        const QByteArray head = raw.read(2);
        QVERIFY(head != QByteArray("\xFF\xFE", 2)); // no byte order mark
        QCOMPARE(head.at(1), '\0');                 // little-endian
    }

    // A start with "-log" writes the start-up steps in order, from the
    // first to the last; the old file of an earlier run is emptied first.
    void startupWritesItsSteps()
    {
        WFolionneFixture fx;
        const QString path = fx.root() + QStringLiteral("/folionne2_log.txt");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These are eleven bytes, an odd number. Were they kept in front of the new text,
        // logLines() would pair the bytes wrongly from there on, and the check of the first step
        // would fail.
        old.write("earlier run");
        old.close();
        CRunLog::Get().SetDefaultPath(path);
        {
            // The inner block ends the program object before the log is read, so anything written
            // by ExitInstance() or the destructor would show up in the list as well.
            CFolionneApp app({QStringLiteral("folionne"), QStringLiteral("-LOG")});
            app.SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
            app.SetProgramFolder(fx.programFolder());
            // Only the picture is turned off. The steps "Executing splash screen." and "Executing
            // splash screen complete." are still expected in the log below.
            app.SetShowSplash(false);
            QVERIFY(app.InitInstance());
            app.ExitInstance();
        }
        QStringList texts;
        // The colons inside the time have no blank after them, so in "10:20:30: Text" the first ":
        // " is the end of the stamp. Taking everything from section 1 on keeps a later ": " that
        // belongs to the text.
        for (const QString& line : logLines(path))
            texts << line.section(QStringLiteral(": "), 1);
        // Also guards first() and last() below, which must not be called on an empty list.
        QVERIFY(texts.size() > 10);
        QCOMPARE(texts.first(), QStringLiteral("Start of application initialisation."));
        QCOMPARE(texts.last(), QStringLiteral("Application initialisation complete."));
        // Not a full list of the log: other lines may stand between these, as only their relative
        // order is checked.
        const QStringList ordered = {QStringLiteral("Created RegFunctions and Wordlist modules."),
                                     QStringLiteral("Start processing symbol resources."),
                                     QStringLiteral("Finished processing symbol resources."),
                                     QStringLiteral("Start processing gloss texts."),
                                     QStringLiteral("Executing splash screen."), QStringLiteral("Initialise sub-system 0."),
                                     QStringLiteral("Initialise sub-system 5."), QStringLiteral("Executing splash screen complete."),
                                     QStringLiteral("Initialise sub-system 7, module 8."),
                                     QStringLiteral("Initialise sub-system 7, module 12."),
                                     QStringLiteral("Initialise speller."), QStringLiteral("Initialise extra spell."),
                                     QStringLiteral("Initialise abbreviations."), QStringLiteral("Speller initialisation OK."),
                                     QStringLiteral("Attempt temp.fnk or restored.fnk file recovery if applicable.")};
        // indexOf() gives -1 for a missing step, and -1 is never greater than the position reached
        // so far, so one comparison catches both a missing step and one out of order. Starting at
        // -1 lets the first step stand at index 0. A repeated text is judged by its first
        // occurrence.
        int at = -1;
        for (const QString& step : ordered) {
            const int i = texts.indexOf(step);
            QVERIFY2(i > at, qPrintable(step));
            at = i;
        }
    }

    // Qt's own texts are Spanish once the program has started, and
    // English again after it ends.
    void qtButtonsSpeakSpanish()
    {
        WFolionneFixture fx;
        // Builds a new box at each call, without showing it, so the texts reflect the translations
        // installed at that moment and not those of an earlier box.
        const auto buttons = [] {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Folionne"), QStringLiteral("?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                               box.button(QMessageBox::Cancel)->text()};
        };
        // Taken before the program starts and compared again after it has ended, so the test needs
        // no fixed English wording.
        const QStringList english = buttons();
        {
            CFolionneApp app({QStringLiteral("folionne")});
            app.SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
            app.SetProgramFolder(fx.programFolder());
            app.SetShowSplash(false);
            QVERIFY(app.InitInstance());
            // The parentheses around the list keep the macro from taking the commas inside the
            // braces as separators of its own arguments.
            QCOMPARE(buttons(), (QStringList{QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("Cancelar")}));
            app.ExitInstance();
        }
        QCOMPARE(buttons(), english);
    }

    // The splash: the program's picture centred on the screen, or no
    // window at all when the picture cannot be read.
    void splashShowsThePictureCentred()
    {
        WFolionneFixture fx;
        // Two ways to fail are tried on the same object: a path with no file, then a file whose
        // bytes are no picture. Both times Show() must return false and leave the window hidden.
        CSplashWnd missing;
        QVERIFY(!missing.Show(fx.root() + QStringLiteral("/splash.jpg")));
        QVERIFY(!missing.isVisible());
        const QString broken = fx.writeFile(QStringLiteral("broken.jpg"), "not a picture");
        QVERIFY(!missing.Show(broken));
        QVERIFY(!missing.isVisible());

        const QString picture = fx.writeFile(QStringLiteral("splash.png"), WFolionneFixture::png(120, 80, 0x3060A0));
        CSplashWnd splash;
        QVERIFY(splash.Show(picture));
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.windowTitle(), QStringLiteral("Folionne"));
        QCOMPARE(splash.size(), QSize(120, 80));
        // The whole screen counts, not the part left free by panels. On a screen of 1920 by 1080
        // at the origin the picture's corner is at 900, 500. The screen's own x and y are added
        // for a primary screen that does not start at 0, 0.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(splash.geometry().center(), QRect(screen.x() + (screen.width() - 120) / 2,
                                                   screen.y() + (screen.height() - 80) / 2, 120, 80).center());
        QImage shown = splash.grab().toImage();
        // The middle pixel of the 120 by 80 picture must have the colour it was made with, which
        // shows that the picture is painted and the window not merely sized for it.
        QCOMPARE(shown.pixelColor(60, 40), QColor(0x30, 0x60, 0xA0));
    }

    // Settings written by the program land in the user's file; the
    // machine's file serves values the user's file lacks, and is never
    // written.
    // The page spread stored by the preferences is the one the program
    // starts with: one page (2, or 4) or two side by side (3, 5, and when
    // nothing is stored).
    void pageSpreadFromTheSettings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("layout");
        QTest::newRow("nothing stored") << QString() << 3;
        QTest::newRow("one page") << "2" << 2;
        QTest::newRow("two pages") << "3" << 3;
        QTest::newRow("one page, other form") << "4" << 2;
        QTest::newRow("two pages, other form") << "5" << 3;
    }
    void pageSpreadFromTheSettings()
    {
        QFETCH(QString, stored);
        QFETCH(int, layout);
        WFolionneFixture fx;
        const QString ini = fx.root() + QStringLiteral("/Folionne.ini");
        // An empty value means the key is left out of the file altogether. The block also matters:
        // QSettings writes its changes out when it is destroyed, so the file is complete before
        // the program reads it.
        if (!stored.isEmpty()) {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Appearance/PageSpread"), stored);
        }
        // 1 is none of the expected results, so a start that leaves the layout untouched fails in
        // every row, including the one with nothing stored.
        CAppContext::app().pageLayout = 1;
        CFolionneApp app({QStringLiteral("folionne")});
        app.SetSettingsFile(ini);
        app.SetProgramFolder(fx.programFolder());
        app.SetShowSplash(false);
        app.SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        QVERIFY(app.InitInstance());
        QCOMPARE(CAppContext::app().pageLayout, layout);
        app.ExitInstance();
        // The context is shared by the whole process and the start has changed it, so it is put
        // back to its defaults for the tests that follow.
        CAppContext::app() = CAppContext();
    }

    // The pictures' colour chosen in the preferences ("ColorBw": 1 colour,
    // 0 black and white) is the one the next start gives new documents.
    void pictureColourFromTheSettings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("colour");
        QTest::newRow("nothing stored") << QString() << true;
        QTest::newRow("colour") << "1" << true;
        QTest::newRow("black and white") << "0" << false;
    }
    void pictureColourFromTheSettings()
    {
        QFETCH(QString, stored);
        QFETCH(bool, colour);
        WFolionneFixture fx;
        const QString ini = fx.root() + QStringLiteral("/Folionne.ini");
        if (!stored.isEmpty()) {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Application/ColorBw"), stored);
        }
        // Starts from the opposite of the expected value, so the check passes only if the start
        // really sets it.
        CAppContext::app().colourPictures = !colour;
        CFolionneApp app({QStringLiteral("folionne")});
        app.SetSettingsFile(ini);
        app.SetProgramFolder(fx.programFolder());
        app.SetShowSplash(false);
        app.SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        QVERIFY(app.InitInstance());
        QCOMPARE(CAppContext::app().colourPictures, colour);
        // The choice must reach the document opened at the start as well as the context. The
        // document keeps it as a number, hence the 1 or 0 below.
        QVERIFY(app.CurrentDocument());
        QCOMPARE(app.CurrentDocument()->m_bColourPictures, colour ? 1 : 0);
        app.ExitInstance();
        CAppContext::app() = CAppContext();
    }

    void settingsFileOverMachineFile()
    {
        WFolionneFixture fx;
        const QString machine = fx.root() + QStringLiteral("/machine.ini");
        {
            // Keys stand in the file without blanks: "Max undo level" is stored as "Maxundolevel".
            // The block writes the file out before the store opens it.
            QSettings m(machine, QSettings::IniFormat);
            m.setValue(QStringLiteral("Application/Maxundolevel"), QStringLiteral("40"));
            m.setValue(QStringLiteral("Application/SkinTone"), QStringLiteral("3"));
        }
        const QString user = fx.root() + QStringLiteral("/user.ini");
        {
            CIniSettingsStore store(user, machine);
            // The environment is given a pointer to a local object, so it must be reset to nullptr
            // before the block ends, or it would be left pointing at a destroyed store.
            CAppEnvironment::SetSettingsStore(&store);
            // The user's file has no such key yet. 40 comes from the machine's file; the fallback
            // 25 would mean that file was not consulted.
            QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Max undo level"), 25), 40);
            CAppEnvironment::WriteProfileInt(QStringLiteral("Application"), QStringLiteral("Skin Tone"), 5);
            // The user's 5 now hides the machine's 3.
            QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Skin Tone"), 1), 5);
            // The section name holds a slash as well as a blank. The blank is dropped and the
            // slash kept, giving the key "Text/GraphicsFeatures/MainWordList" checked below.
            CAppEnvironment::WriteProfileString(QStringLiteral("Text/Graphics Features"), QStringLiteral("Main Word List"),
                                                QStringLiteral("2.00\\Wordlist\\Pellix A.mox"));
            CAppEnvironment::SetSettingsStore(nullptr);
        }
        QSettings u(user, QSettings::IniFormat);
        QCOMPARE(u.value(QStringLiteral("Application/SkinTone")).toString(), QStringLiteral("5"));
        QCOMPARE(u.value(QStringLiteral("Text/GraphicsFeatures/MainWordList")).toString(), QStringLiteral("2.00\\Wordlist\\Pellix A.mox"));
        QSettings m(machine, QSettings::IniFormat);
        QCOMPARE(m.value(QStringLiteral("Application/SkinTone")).toString(), QStringLiteral("3"));
    }
};

PARLANCE_TEST(tst_FolionneStartup)
#include "tst_FolionneStartup.moc"
