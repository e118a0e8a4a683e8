// The colour converter: which .mox lines are pointed at the colour folders,
// the two forms of list it reads, the list it writes, and what the window
// tells the user for each chosen list.
#include "WModalAnswer.h"
#include "WTestRegistry.h"
#include "WToolFiles.h"

#include "CAtstripConverter.h"
#include "CAtstripDlg.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Appends the low byte first, so 300 (0x012C) becomes 2C 01. Bits above the sixteenth are dropped.
void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// A list in the 0xFFFF form, with a trailing text as lists carry.
QByteArray moxFile(const QList<QByteArray>& lines, const QByteArray& trailer = "es")
{
    // The layout is marker, line count, then a 16-bit length before each line and before the
    // trailing text. An empty list with the default text is 8 bytes: FF FF, 00 00, 02 00, "es".
    QByteArray b;
    put16(b, 0xFFFF);
    put16(b, int(lines.size()));
    for (const QByteArray& l : lines) {
        put16(b, int(l.size()));
        b.append(l);
    }
    put16(b, int(trailer.size()));
    b.append(trailer);
    return b;
}

// The older form: the count first, 8-bit lengths.
QByteArray olderMoxFile(const QList<QByteArray>& lines)
{
    QByteArray b;
    put16(b, int(lines.size()));
    for (const QByteArray& l : lines) {
        // One byte holds the length, so a line given to this helper must stay below 256 bytes.
        b.append(char(l.size()));
        b.append(l);
    }
    return b;
}

// Casa and CasaColour are a line and its expected conversion: all letters lowered, "_co" added to
// the graphics folder, and the 0x80 byte, the empty fields and the tail unchanged. That makes 66
// bytes grow to 69. Perro is the line that gets left out, since its picture is a .wmf.
const QByteArray Casa = "Casa/\x80\r0\rC:\\Pellix\\Graphics\\Pavix\\Casa.EMF\r\r\r\r?|?|???|?|???|?\r//*2";
const QByteArray CasaColour = "casa/\x80\r0\rc:\\pellix\\graphics_co\\pavix\\casa.emf\r\r\r\r?|?|???|?|???|?\r//*2";
const QByteArray Perro = "perro/\r0\rc:\\p\\graphics\\perro.wmf\r\r";

} // namespace

// Qt Test calls each _data function first and then runs the test of the same name once per row.
// The early tests feed the converter's static functions with bytes and paths directly; the later
// ones drive the dialog on real files in a temporary folder, with its message boxes answered from
// code.
class tst_Atstrip : public QObject
{
    Q_OBJECT

private slots:
    void convertLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("converted"); // empty: left out
        QTest::newRow("graphics metafile") << Casa << CasaColour;
        // Both folder names are matched in any letter case and at every place in the line, not
        // just the first.
        QTest::newRow("every folder of the line")
            << QByteArray("Ni\xf1os/c:\\x\\Graphics\\a.emf\rc:\\x\\GRAPHICS\\b.emf\rc:\\x\\Qualifiers\\plural.emf")
            << QByteArray("ni\xf1os/c:\\x\\graphics_co\\a.emf\rc:\\x\\graphics_co\\b.emf\rc:\\x\\qualifiers_co\\plural.emf");
        // Works on single bytes: D1 becomes F1, C9 becomes E9 and C1 becomes E1, so the line gains
        // length only from "_co".
        QTest::newRow("upper-case 8-bit letters lowered in place")
            << QByteArray("\xd1U\xc9\\graphics\\\xc1.emf") << QByteArray("\xf1u\xe9\\graphics_co\\\xe1.emf");
        // An .emf is enough for the line to be kept; with no symbol folder in the path, lowering
        // the letters is the only change.
        QTest::newRow("metafile outside the symbol folders")
            << QByteArray("Sol/d:\\mis fotos\\Sol.emf") << QByteArray("sol/d:\\mis fotos\\sol.emf");
        // One colour path rules out the whole line, even though b.emf still points at the plain
        // folder.
        QTest::newRow("already in colour") << QByteArray("a/c:\\p\\graphics_co\\a.emf\rc:\\p\\graphics\\b.emf")
                                           << QByteArray();
        QTest::newRow("qualifier already in colour") << QByteArray("a/c:\\p\\Qualifiers_Co\\a.emf") << QByteArray();
        QTest::newRow("no metafile") << Perro << QByteArray();
        QTest::newRow("VOV symbol set") << QByteArray("a/c:\\p\\graphics\\VOV\\a.emf") << QByteArray();
        // Here the three letters stand in the word and not in the path, which is enough to leave
        // the line out.
        QTest::newRow("vov anywhere") << QByteArray("Vov\xf3/c:\\p\\graphics\\abuela.emf") << QByteArray();
    }

    void convertLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, converted);
        QByteArray out;
        // The return value says whether the line belongs in the new list. For a line left out, the
        // content of out is not checked.
        QCOMPARE(CAtstripConverter::ConvertLine(line, &out), !converted.isEmpty());
        if (!converted.isEmpty())
            QCOMPARE(out, converted);
    }

    void readLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QList<QByteArray>>("lines");
        const QList<QByteArray> two = {Casa, Perro};
        QTest::newRow("marked form") << moxFile(two) << false << two;
        QTest::newRow("older form") << olderMoxFile(two) << false << two;
        QTest::newRow("empty list") << moxFile({}) << false << QList<QByteArray>();
        // The size is given because a zero byte would otherwise end the literal and leave an empty
        // array, which counts as damaged.
        QTest::newRow("older empty list") << QByteArray("\0\0", 2) << false << QList<QByteArray>();
        // Cuts off the 4 bytes of trailing text, 2 for its length and 2 for "es". A list may end
        // right after its last line.
        QTest::newRow("nothing after the lines") << moxFile(two).left(moxFile(two).size() - 4) << false << two;
        QTest::newRow("empty file") << QByteArray() << true << QList<QByteArray>();
        QTest::newRow("marker without count") << QByteArray("\xff\xff", 2) << true << QList<QByteArray>();
        // Keeps marker and count (4), the whole first line with its length, then the second length
        // and only 3 bytes of the line it announces.
        QTest::newRow("line cut short") << moxFile(two).left(4 + 2 + Casa.size() + 2 + 3) << true
                                        << QList<QByteArray>();
        // Overwrites the low byte of the count, so the list promises 5 lines and holds 2.
        QTest::newRow("count beyond the lines") << olderMoxFile(two).replace(0, 1, "\x05") << true
                                                << QList<QByteArray>();
    }

    void readLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, damaged);
        QFETCH(QList<QByteArray>, lines);
        QList<QByteArray> read;
        const auto result = CAtstripConverter::ReadLines(file, &read);
        QCOMPARE(result == CAtstripConverter::ReadResult::Damaged, damaged);
        // After damage nothing is promised about the lines read so far, so they are compared only
        // for a sound list.
        if (!damaged)
            QCOMPARE(read, lines);
    }

    void outputPath_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("output");
        QTest::newRow("mox") << "/home/ana/listas/PellixA.mox" << "/home/ana/listas/PellixA_co.mox";
        QTest::newRow("upper-case extension") << "/l/B.MOX" << "/l/B_co.mox";
        // The dot belongs to the folder, so it must not be taken for the start of an extension;
        // otherwise the name would be cut at "/l/v1".
        QTest::newRow("dotted folder, no extension") << "/l/v1.2/lista" << "/l/v1.2/lista_co.mox";
        // Only the part after the last dot is replaced.
        QTest::newRow("two dots") << "/l/a.b.mox" << "/l/a.b_co.mox";
    }

    void outputPath()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, output);
        QCOMPARE(CAtstripConverter::OutputPath(chosen), output);
    }

    // A list with lines to convert is written with only those lines, in the
    // marked form with the trailing text "uk", whichever form it was read in.
    void processWrites_data()
    {
        QTest::addColumn<QByteArray>("source");
        const QList<QByteArray> lines = {Casa, Perro, "Gato/c:\\p\\graphics\\gato.emf"};
        QTest::newRow("marked form") << moxFile(lines);
        QTest::newRow("older form") << olderMoxFile(lines);
    }

    void processWrites()
    {
        QFETCH(QByteArray, source);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("PellixA.mox"));
        QVERIFY(writeToolFile(path, source));
        // The first argument is the settings file and the second the folder to start from while no
        // other is remembered. Both lie in the temporary folder, so the user's own settings stay
        // out of the test.
        CAtstripDlg dialog(dir.filePath(QStringLiteral("wordtext.ini")), dir.path());
        QString told;
        CAtstripDlg::Outcome outcome{};
        // ProcessWordlist shows its message box before it returns, so the call runs inside
        // runAnswering, which presses OK while told picks up the text.
        QVERIFY(runAnswering<QMessageBox>([&] { outcome = dialog.ProcessWordlist(path); },
                                          pressButton(QMessageBox::Ok, &told)));
        QCOMPARE(outcome, CAtstripDlg::Outcome::Written);
        QCOMPARE(told, CAtstripDlg::FinishedText());
        QByteArray expected;
        put16(expected, 0xFFFF);
        // Three lines go in and two come out, because Perro has no .emf. The count must be that of
        // the lines written, not of those read.
        put16(expected, 2);
        put16(expected, int(CasaColour.size()));
        expected += CasaColour;
        const QByteArray gato = "gato/c:\\p\\graphics_co\\gato.emf";
        put16(expected, int(gato.size()));
        expected += gato;
        // The length 4 keeps the zero byte of the 16-bit text length, which would end the literal
        // early.
        expected += QByteArray("\x02\x00uk", 4);
        QCOMPARE(readToolFile(dir.filePath(QStringLiteral("PellixA_co.mox"))), expected);
        // The chosen list itself must stay byte for byte as it was.
        QCOMPARE(readToolFile(path), source);
    }

    // Every list that is not converted says why, and writes nothing.
    void processRefuses_data()
    {
        QTest::addColumn<QByteArray>("source"); // empty: no file at all
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // Neither line qualifies: the first has only a .wmf and the second is in colour already.
        QTest::newRow("nothing to convert")
            << moxFile({Perro, "a/c:\\p\\graphics_co\\a.emf"}) << int(CAtstripDlg::Outcome::NothingConverted)
            << CAtstripDlg::NothingConvertedText();
        QTest::newRow("empty list") << moxFile({}) << int(CAtstripDlg::Outcome::NothingConverted)
                                    << CAtstripDlg::NothingConvertedText();
        QTest::newRow("missing file") << QByteArray() << int(CAtstripDlg::Outcome::CannotOpen)
                                      << CAtstripDlg::CannotOpenText();
        // Twelve bytes are marker, count, line length and 6 bytes of a line announced as 66.
        QTest::newRow("damaged file") << moxFile({Casa}).left(12) << int(CAtstripDlg::Outcome::Damaged)
                                      << CAtstripDlg::DamagedText();
    }

    void processRefuses()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.mox"));
        if (!source.isEmpty())
            QVERIFY(writeToolFile(path, source));
        CAtstripDlg dialog(dir.filePath(QStringLiteral("wordtext.ini")), dir.path());
        QString told;
        CAtstripDlg::Outcome got{};
        QVERIFY(runAnswering<QMessageBox>([&] { got = dialog.ProcessWordlist(path); },
                                          pressButton(QMessageBox::Ok, &told)));
        QCOMPARE(int(got), outcome);
        QCOMPARE(told, message);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("lista_co.mox"))));
    }

    // "Finished" only when the converted list was written; an older file
    // of that name is replaced whole.
    void unwritableOutputIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.mox"));
        QVERIFY(writeToolFile(path, moxFile({Casa})));
        // A folder that bears the output's name keeps a file from being created there.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lista_co.mox")));
        CAtstripDlg dialog(dir.filePath(QStringLiteral("wordtext.ini")), dir.path());
        QString told;
        CAtstripDlg::Outcome got{};
        QVERIFY(runAnswering<QMessageBox>([&] { got = dialog.ProcessWordlist(path); },
                                          pressButton(QMessageBox::Ok, &told)));
        QCOMPARE(got, CAtstripDlg::Outcome::CannotWrite);
        QCOMPARE(told, CAtstripDlg::CannotWriteText(QDir::toNativeSeparators(dir.filePath("lista_co.mox"))));
        QVERIFY(told != CAtstripDlg::FinishedText());

        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("lista_co.mox")));
        // Left in place, these bytes would read as an older list of 0x7878 lines, run out early
        // and come back as damaged, so the checks below need the file to have been rewritten.
        QVERIFY(writeToolFile(dir.filePath(QStringLiteral("lista_co.mox")), QByteArray(5000, 'x')));
        QVERIFY(runAnswering<QMessageBox>([&] { got = dialog.ProcessWordlist(path); }, pressButton(QMessageBox::Ok)));
        QCOMPARE(got, CAtstripDlg::Outcome::Written);
        QList<QByteArray> written;
        QCOMPARE(CAtstripConverter::ReadLines(readToolFile(dir.filePath("lista_co.mox")), &written),
                 CAtstripConverter::ReadResult::Read);
        QCOMPARE(written, QList<QByteArray>{CasaColour});
    }

    // The button: the open-file dialog starts in the folder last chosen
    // (the documents folder the first time), and the folder of the list
    // chosen is remembered.
    void chooseRemembersFolder()
    {
        QTemporaryDir dir;
        // The list lies in a subfolder so that the starting folder and the remembered one can be
        // told apart.
        const QString lists = dir.filePath(QStringLiteral("listas"));
        QVERIFY(QDir().mkpath(lists));
        const QString path = lists + QStringLiteral("/PellixA.mox");
        QVERIFY(writeToolFile(path, moxFile({Casa})));
        const QString ini = dir.filePath(QStringLiteral("wordtext.ini"));
        CAtstripDlg dialog(ini, dir.path());
        // With no settings file yet, the folder given to the constructor is the answer.
        QCOMPARE(dialog.LastWordPath(), dir.path());

        QString startedIn;
        QString told;
        // Two dialogs open within one OnChooseWordlist call. The answer to the closing message box
        // has to be set up beforehand, as runAnswering here deals with the file dialog.
        const WModalAnswer<QMessageBox> finished(pressButton(QMessageBox::Ok, &told));
        QVERIFY(runAnswering<QFileDialog>([&] { dialog.OnChooseWordlist(); },
                                          [&](QFileDialog& files) {
                                              startedIn = files.directory().absolutePath();
                                              chooseFile(files, path);
                                          }));
        QCOMPARE(startedIn, QDir(dir.path()).absolutePath());
        QCOMPARE(told, CAtstripDlg::FinishedText());
        QVERIFY(QFile::exists(lists + QStringLiteral("/PellixA_co.mox")));
        // Reading through a separate QSettings also fixes the group and key under which the folder
        // is stored.
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Application/Last word path")).toString(),
                 lists);

        // Cancel: nothing chosen, nothing remembered anew.
        QVERIFY(runAnswering<QFileDialog>([&] { dialog.OnChooseWordlist(); },
                                          [&](QFileDialog& files) {
                                              startedIn = files.directory().absolutePath();
                                              files.reject();
                                          }));
        // The second dialog opens where the first list was chosen, and cancelling leaves that
        // folder as the remembered one.
        QCOMPARE(startedIn, lists);
        QCOMPARE(dialog.LastWordPath(), lists);
    }
};

PARLANCE_TEST(tst_Atstrip)
#include "tst_Atstrip.moc"
