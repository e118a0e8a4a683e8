// The teachers' spelling lists of the shared tools folder: "Agregar
// sugerencias ortográficas" appends checked entries to "ExtraSpell.txt",
// which the program reads back as suggestions that come first; the
// abbreviations of "abbrev.txt"; "Eliminar correcciones " takes words out
// of the user lexicon; both commands are for teachers alone.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAddSuggestionsDlg.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CCommandTable.h"
#include "CChildFrame.h"
#include "CDeleteCorrectionsDlg.h"
#include "CFolionneApp.h"
#include "CMainFrame.h"
#include "CSpeller.h"
#include "CSymCoreDoc.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString Tools = QStringLiteral("bin/shared/Archivos de herramientas/");

class SlApp : public CFolionneApp
{
public:
    using CFolionneApp::CFolionneApp;
    QStringList messages, dialogs;
    // What happens while a dialog is up (the person's doing).
    std::function<void(QDialog&)> whileOpen;
    void ShowMessage(const QString& text) override { messages << text; }
    int RunModal(QDialog& dialog) override
    {
        dialogs << dialog.windowTitle();
        if (whileOpen)
            whileOpen(dialog);
        return QDialog::Accepted;
    }
};

struct SlProgram {
    WFolionneFixture fx;
    std::unique_ptr<SlApp> app;

    explicit SlProgram(bool teacher, const std::function<void(WFolionneFixture&)>& before = {})
    {
        app = std::make_unique<SlApp>(QStringList{QStringLiteral("folionne")});
        app->SetSettingsFile(fx.root() + QStringLiteral("/Folionne.ini"));
        app->SetProgramFolder(fx.programFolder(teacher));
        app->SetShowSplash(false);
        app->SetAutosaveFolder(fx.root() + QStringLiteral("/autosave"));
        if (before)
            before(fx);
        if (!app->InitInstance())
            qFatal("the program did not start");
    }
    ~SlProgram()
    {
        if (app->MainFrame())
            for (CChildFrame* c : app->MainFrame()->Children())
                c->Document()->SetModifiedFlag(false);
        app->ExitInstance();
    }
    QString tools(const QString& name) const { return fx.root() + QLatin1Char('/') + Tools + name; }
};

} // namespace

class tst_SpellingLists : public QObject
{
    Q_OBJECT
private slots:
    // "Agregar" checks the fields, puts the entry on a line of its own at
    // the end of the file (one byte a character, CR LF) and says so; a
    // refused entry leaves the file alone and empties the fields.
    void addingASuggestion_data()
    {
        QTest::addColumn<QString>("misspelling");
        QTest::addColumn<QString>("suggestions");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("message");
        const QString added = CAddSuggestionsDlg::AddedText();
        const QString refused = CAddSuggestionsDlg::OnlyRealWordsText();
        // The first entry of the empty list the build ships is its first
        // line: no blank line above it.
        QTest::newRow("blanks and a trailing comma go, into an empty list")
            << " tienpo " << " tiempo, tiendo," << QByteArray() << QByteArray("tienpo,tiempo,tiendo\r\n") << added;
        QTest::newRow("after a last line without its end")
            << "ke" << "que" << QByteArray("tienpo,tiempo") << QByteArray("tienpo,tiempo\r\nke,que\r\n") << added;
        QTest::newRow("after a line ended by LF alone")
            << "ke" << "que" << QByteArray("a,b\n") << QByteArray("a,b\nke,que\r\n") << added;
        QTest::newRow("after CR LF") << "ke" << "que" << QByteArray("a,b\r\n") << QByteArray("a,b\r\nke,que\r\n") << added;
        QTest::newRow("Spanish letters take one byte")
            << "anyo" << "año, ñu" << QByteArray("a,b\r\n") << QByteArray("a,b\r\nanyo,a\xF1o,\xF1u\r\n") << added;
        QTest::newRow("two words") << "tien po" << "tiempo" << QByteArray("a,b\r\n") << QByteArray("a,b\r\n") << refused;
        QTest::newRow("a comma in the misspelling")
            << "tien,po" << "tiempo" << QByteArray("a,b\r\n") << QByteArray("a,b\r\n") << refused;
        QTest::newRow("an exclamation mark in the suggestions")
            << "tienpo" << "tiempo!" << QByteArray("a,b\r\n") << QByteArray("a,b\r\n") << refused;
        QTest::newRow("nothing to correct") << " " << "tiempo" << QByteArray("a,b\r\n") << QByteArray("a,b\r\n") << refused;
        QTest::newRow("a letter the file cannot hold")
            << "tienpo" << QStringLiteral("tiemp\u014D") << QByteArray("a,b\r\n") << QByteArray("a,b\r\n") << refused;
    }
    void addingASuggestion()
    {
        QFETCH(QString, misspelling);
        QFETCH(QString, suggestions);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, message);
        WFolionneFixture fx;
        const QString path = fx.writeFile(QStringLiteral("ExtraSpell.txt"), before);
        CAddSuggestionsDlg dialog(path);
        QStringList told;
        dialog.SetMessageHandler([&told](const QString& t) { told << t; });
        dialog.Misspelling()->setText(misspelling);
        dialog.Suggestions()->setText(suggestions);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("add")), Qt::LeftButton);
        QCOMPARE(told, QStringList{message});
        QCOMPARE(WFolionneFixture::readFile(path), after);
        const bool kept = message == CAddSuggestionsDlg::AddedText();
        QCOMPARE(dialog.Misspelling()->text(), kept ? misspelling : QString());
        QCOMPARE(dialog.Suggestions()->text(), kept ? suggestions : QString());
    }

    // Without the teacher's file there is nothing to add to: the person is
    // told, and no file is made.
    void addingWithoutTheFile()
    {
        WFolionneFixture fx;
        const QString path = fx.root() + QStringLiteral("/ExtraSpell.txt");
        CAddSuggestionsDlg dialog(path);
        QStringList told;
        dialog.SetMessageHandler([&told](const QString& t) { told << t; });
        dialog.Misspelling()->setText(QStringLiteral("tienpo"));
        dialog.Suggestions()->setText(QStringLiteral("tiempo"));
        dialog.OnAdd();
        QCOMPARE(told, QStringList{CAddSuggestionsDlg::CannotOpenText()});
        QVERIFY(!QFile::exists(path));
        QCOMPARE(dialog.Misspelling()->text(), QStringLiteral("tienpo"));
    }

    // The program reads the extra spellings at start: each misspelling
    // with its own suggestions (the last line counts without its line
    // end; a line without a comma shifts nothing), and they come first
    // among the suggestions for that word.
    void extraSpellingsReadAtStart()
    {
        SlProgram p(false, [](WFolionneFixture& fx) {
            fx.writeFile(Tools + QStringLiteral("ExtraSpell.txt"),
                         "\r\nhaiga,haya\r\n\r\nsolo una linea\r\ntienpo,tiendo,tiempo\r\nas\xEDn,as\xED");
        });
        QVERIFY(p.app->messages.isEmpty());
        QCOMPARE(CSpeller::ExtraMisspellings(), (QStringList{"haiga", "tienpo", QStringLiteral("asín")}));
        QCOMPARE(CSpeller::ExtraSuggestions(),
                 (QList<QStringList>{{"haya"}, {"tiendo", "tiempo"}, {QStringLiteral("así")}}));
        CSpeller* speller = CSpeller::Current();
        if (!speller->IsOpen())
            QSKIP("no Spanish spelling dictionary here");
        QStringList suggested;
        speller->Suggest(QStringLiteral("Tienpo"), suggested);
        QCOMPARE(suggested.mid(0, 2), (QStringList{"tiendo", "tiempo"}));
        QCOMPARE(suggested.count(QStringLiteral("tiempo")), 1);
    }

    // A missing file is told (and leaves no extra spellings).
    void extraSpellingsMissing()
    {
        SlProgram p(false, [](WFolionneFixture& fx) {
            QFile::remove(fx.root() + QLatin1Char('/') + Tools + QStringLiteral("ExtraSpell.txt"));
        });
        QCOMPARE(p.app->messages, QStringList{CAddSuggestionsDlg::CannotOpenText()});
        QVERIFY(CSpeller::ExtraMisspellings().isEmpty());
    }

    // Abbreviations are the lines ended by a line break: the last line
    // without one is not read; a missing file gives none, silently.
    void abbreviations()
    {
        WFolionneFixture fx;
        const QString path = fx.writeFile(QStringLiteral("abbrev.txt"), "Sr.\r\nSra.\r\nDr.");
        QCOMPARE(CFolionneApp::LoadAbbreviations(path), (QStringList{"Sr.", "Sra."}));
        QCOMPARE(CFolionneApp::LoadAbbreviations(fx.root() + QStringLiteral("/none.txt")), QStringList());
        SlProgram p(true, [](WFolionneFixture& fx) { fx.writeFile(Tools + QStringLiteral("abbrev.txt"), "etc.\r\n"); });
        QVERIFY(p.app->messages.isEmpty());
    }

    // The user lexicon's words in alphabetical order (letter case and
    // accents aside); "Saltar a" selects the first beginning with what is
    // typed, any mix of capitals, and leaves the selection when none does;
    // "Borrar" takes the selected word out of the lexicon for good.
    void deletingCorrections()
    {
        WFolionneFixture fx;
        fx.programFolder();
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"),
                                            fx.sharedFolder());
        fx.writeFile(QStringLiteral("bin/shared/Archivos de herramientas/userdicSp.tlx"),
                     "zorblat\ti\nCasqueto\ti\n\u00e1rbolix\ti\ncasimir\ti\nbroken line\n");
        CSpeller* speller = CSpeller::Current();
        if (!speller->IsOpen())
            QSKIP("no Spanish spelling dictionary here");
        CDeleteCorrectionsDlg dialog(speller);
        QCOMPARE(dialog.Words(), (QStringList{QStringLiteral("\u00e1rbolix"), "casimir", "Casqueto", "zorblat"}));
        QTest::keyClicks(dialog.JumpTo(), QStringLiteral("CASQ"));
        QCOMPARE(dialog.List()->currentItem()->text(), QStringLiteral("Casqueto"));
        QTest::keyClicks(dialog.JumpTo(), QStringLiteral("x"));
        QCOMPARE(dialog.List()->currentItem()->text(), QStringLiteral("Casqueto"));
        QVERIFY(speller->CheckWord(QStringLiteral("Casqueto")));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
        QCOMPARE(dialog.Words(), (QStringList{QStringLiteral("\u00e1rbolix"), "casimir", "zorblat"}));
        QCOMPARE(speller->ListUserWords(), (QStringList{"zorblat", QStringLiteral("\u00e1rbolix"), "casimir"}));
        QVERIFY(!speller->CheckWord(QStringLiteral("Casqueto")));
        // Nothing selected: nothing goes.
        dialog.OnDelete();
        QCOMPARE(dialog.Words().size(), 3);
    }

    // A closed session lists nothing.
    void closedSessionListsNothing()
    {
        WFolionneFixture fx;
        CSpeller closed;
        CDeleteCorrectionsDlg dialog(&closed);
        QCOMPARE(dialog.List()->count(), 0);
    }

    // Only a teacher (whoever can write the tools folder's "Abbrev.txt")
    // gets the dialogs; a student is told. After "Nuevas sugerencias" the
    // program reads the extra spellings again.
    void listsAreForTeachers_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("teacher, corrections") << true << int(Cmd::EditCustomDictionary) << CDeleteCorrectionsDlg::TitleText();
        QTest::newRow("teacher, suggestions") << true << int(Cmd::NewSuggestions) << CAddSuggestionsDlg::TitleText();
        QTest::newRow("student, corrections") << false << int(Cmd::EditCustomDictionary) << QString();
        QTest::newRow("student, suggestions") << false << int(Cmd::NewSuggestions) << QString();
    }
    void listsAreForTeachers()
    {
        QFETCH(bool, teacher);
        QFETCH(int, command);
        QFETCH(QString, title);
        SlProgram p(teacher);
        QCOMPARE(CAppContext::app().teacherMode, teacher ? 1 : 2);
        p.app->whileOpen = [&p](QDialog& dialog) {
            if (auto* add = qobject_cast<CAddSuggestionsDlg*>(&dialog)) {
                add->Misspelling()->setText(QStringLiteral("haiga"));
                add->Suggestions()->setText(QStringLiteral("haya"));
                add->OnAdd();
            }
        };
        QVERIFY(p.app->Execute(command));
        if (!teacher) {
            QVERIFY(p.app->dialogs.isEmpty());
            QCOMPARE(p.app->messages, QStringList{CFolionneApp::TeacherOnlySpellingText()});
            return;
        }
        QCOMPARE(p.app->dialogs, QStringList{title});
        if (command == Cmd::NewSuggestions) {
            QCOMPARE(p.app->messages, QStringList{CAddSuggestionsDlg::AddedText()});
            QCOMPARE(CSpeller::ExtraMisspellings(), QStringList{"haiga"});
            QCOMPARE(WFolionneFixture::readFile(p.tools(QStringLiteral("ExtraSpell.txt"))), QByteArray("haiga,haya\r\n"));
        }
        // The test of teacher rights neither empties nor changes the file.
        QCOMPARE(WFolionneFixture::readFile(p.tools(QStringLiteral("Abbrev.txt"))), QByteArray("Sr.\r\n"));
    }
};

PARLANCE_TEST(tst_SpellingLists)
#include "tst_SpellingLists.moc"
