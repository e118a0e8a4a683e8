// The picture browser's drive-and-folder list and the picture gloss list
// behind its labels: folders below the shared pictures folder show their
// glosses, yet every item gives back its real folder.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CDriveComboBox.h"
#include "CPictureGlosses.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

QByteArray utf16File(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QStringList labels(const CDriveComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << QString::number(box.Indent(i)) + QLatin1Char(':') + box.Label(i);
    return out;
}

} // namespace

class tst_DriveComboBox : public QObject
{
    Q_OBJECT
private slots:
    void glossFileLines();
    void foldersShowGlossesAndGiveBackTheirPaths_data();
    void foldersShowGlossesAndGiveBackTheirPaths();
    void anotherPathReplacesTheFolders();
    void theShippedLabelsCoverTheShippedPictures();
};

void tst_DriveComboBox::glossFileLines()
{
    WFolionneFixture fx;
    CPictureGlosses glosses;
    QCOMPARE(glosses.Load(fx.root() + QStringLiteral("/missing.txt")), 0);
    const QString file = fx.writeFile(QStringLiteral("resourcesEs.txt"),
                                      utf16File(QStringLiteral("ZOO\\gato.svg\tgato\r\n\r\nZOO\tAnimales\tdel zoo\n"
                                                               "zoo\\leon.v2.svg\txxx\nsuelto\txxx\n")));
    QCOMPARE(glosses.Load(file), 4);
    bool found = false;
    QCOMPARE(glosses.Find(QStringLiteral("ZOO\\gato.svg"), &found), QStringLiteral("gato"));
    QVERIFY(found);
    // Split at the last tab.
    QCOMPARE(glosses.Find(QStringLiteral("ZOO\tAnimales")), QStringLiteral("del zoo"));
    // "xxx": the file name up to its first dot, or the whole path.
    QCOMPARE(glosses.Find(QStringLiteral("zoo\\leon.v2.svg")), QStringLiteral("leon"));
    QCOMPARE(glosses.Find(QStringLiteral("suelto")), QStringLiteral("suelto"));
    glosses.Find(QStringLiteral("zoo\\GATO.SVG"), &found);
    QVERIFY(!found);

    const QString shared = fx.root() + QStringLiteral("/Pictures");
    QCOMPARE(glosses.PictureGloss(QStringLiteral("Gato.svg"), true, shared + QStringLiteral("/zoo"), shared),
             QStringLiteral("gato.svg")); // "zoo\gato.svg" is not listed: its name
    QCOMPARE(glosses.PictureGloss(QStringLiteral("leon.v2.svg"), true, shared + QStringLiteral("/ZOO"), shared),
             QStringLiteral("leon"));
    QCOMPARE(glosses.PictureGloss(QStringLiteral("Uno.PNG"), true, fx.root() + QStringLiteral("/otros"), shared),
             QStringLiteral("uno.png"));
    QCOMPARE(CPictureGlosses().PictureGloss(QStringLiteral("a.png"), true, shared + QStringLiteral("/zoo"), shared),
             QString());
}

void tst_DriveComboBox::foldersShowGlossesAndGiveBackTheirPaths_data()
{
    QTest::addColumn<QString>("relative");    // below the fixture's root
    QTest::addColumn<QStringList>("shown");   // the labels below the fixture's root

    QTest::newRow("outside the shared folder: names") << "otros/animales" << QStringList{"otros", "animales"};
    QTest::newRow("inside: glosses") << "Pictures/zoo/leones"
                                     << QStringList{"Pictures", "Animales del zoo", "Leones y tigres"};
    // A folder a teacher added, unknown to the list, keeps its name (an
    // empty item told nothing).
    QTest::newRow("inside, not in the list: its name") << "Pictures/zoo/focas"
                                                       << QStringList{"Pictures", "Animales del zoo", "focas"};
}

void tst_DriveComboBox::foldersShowGlossesAndGiveBackTheirPaths()
{
    QFETCH(QString, relative);
    QFETCH(QStringList, shown);
    WFolionneFixture fx;
    CPictureGlosses glosses;
    glosses.Load(fx.writeFile(QStringLiteral("resourcesEs.txt"),
                              utf16File(QStringLiteral("ZOO\tAnimales del zoo\nZOO\\LEONES\tLeones y tigres\n"))));
    CDriveComboBox box;
    box.SetGlosses(&glosses);
    box.SetSharedFolder(fx.root() + QStringLiteral("/Pictures"));
    const QString path = fx.root() + QLatin1Char('/') + relative;
    QVERIFY(box.Fill(path));
    const int rootItems = int(QDir::cleanPath(fx.root()).count(QLatin1Char('/')));
    QCOMPARE(labels(box).mid(1 + rootItems, shown.size()).join(QLatin1Char('|')),
             [&] {
                 QStringList expected;
                 for (int i = 0; i < shown.size(); ++i)
                     expected << QString::number(rootItems + i + 1) + QLatin1Char(':') + shown.at(i);
                 return expected.join(QLatin1Char('|'));
             }());
    QCOMPARE(box.currentIndex(), rootItems + int(shown.size()));
    // Read back: the folder itself, whatever its item shows.
    QCOMPARE(box.GetSelectedPath(), QDir::cleanPath(path));
    box.setCurrentIndex(box.currentIndex() - 1);
    QCOMPARE(box.GetSelectedPath(), QFileInfo(QDir::cleanPath(path)).path());
}

void tst_DriveComboBox::anotherPathReplacesTheFolders()
{
    WFolionneFixture fx;
    CDriveComboBox box;
    QVERIFY(box.Fill(fx.root() + QStringLiteral("/a/b/c")));
    const int roots = int(QDir::drives().size());
    const int depth = int(QDir::cleanPath(fx.root()).count(QLatin1Char('/')));
    QCOMPARE(box.count(), roots + depth + 3);
    QVERIFY(box.SelectPath(fx.root() + QStringLiteral("/x")));
    QCOMPARE(box.count(), roots + depth + 1);
    QCOMPARE(box.Label(box.currentIndex()), QStringLiteral("x"));
    QVERIFY(box.SelectPath(QStringLiteral("/")));
    QCOMPARE(box.count(), roots);
    QCOMPARE(box.GetSelectedPath(), QStringLiteral("/"));
    QVERIFY(!box.SelectPath(QStringLiteral("relative/path")));
    QCOMPARE(box.count(), roots);
}


// The labels the build ships beside the program: every shipped picture and
// set folder has its line (without one, a picture would be labelled by its
// file name with its extension), the set folders keep the names the browser
// captions them with, and a picture with a Spanish name shows it.
void tst_DriveComboBox::theShippedLabelsCoverTheShippedPictures()
{
    const QString bin = QStringLiteral(PARLANCE_BINARY_DIR "/bin");
    const QString shared = bin + QStringLiteral("/pictures");
    CPictureGlosses glosses;
    QVERIFY(glosses.Load(bin + QStringLiteral("/resourcesEs.txt")) > 0);
    QStringList unlabelled;
    int pictures = 0, spanish = 0;
    const QFileInfoList sets = QDir(shared).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(sets.size() >= 4);
    for (const QFileInfo& set : sets) {
        bool found = false;
        QCOMPARE(glosses.Find(set.fileName().toUpper(), &found), set.fileName());
        QVERIFY2(found, qPrintable(set.fileName()));
        for (const QString& name : QDir(set.filePath()).entryList({QStringLiteral("*.svg")}, QDir::Files)) {
            ++pictures;
            const QString label = glosses.PictureGloss(name, true, set.filePath(), shared);
            const QString fileName = name.left(name.size() - 4);
            if (label.isEmpty() || label == name.toLower())
                unlabelled << set.fileName() + QLatin1Char('/') + name;
            else if (label.compare(fileName, Qt::CaseInsensitive) != 0)
                ++spanish;
        }
    }
    QVERIFY2(unlabelled.isEmpty(), qPrintable(unlabelled.mid(0, 10).join(QLatin1Char(' '))));
    QVERIFY2(pictures > 4000, qPrintable(QString::number(pictures)));
    QVERIFY2(spanish > pictures / 3, qPrintable(QStringLiteral("%1 of %2").arg(spanish).arg(pictures)));
    const auto labelOf = [&](const QString& set, const QString& name) {
        return glosses.PictureGloss(name, true, shared + QLatin1Char('/') + set, shared);
    };
    QCOMPARE(labelOf(QStringLiteral("mulberry"), QStringLiteral("dog.svg")), QStringLiteral("perro"));
    QCOMPARE(labelOf(QStringLiteral("twemoji"), QStringLiteral("cloud.svg")), QStringLiteral("nube"));
    // No Spanish word: the whole file name, dots and all.
    QCOMPARE(labelOf(QStringLiteral("mulberry"), QStringLiteral("flag_St._Kitts_and_Nevis.svg")),
             QStringLiteral("flag_St._Kitts_and_Nevis"));

    // The folder list shows a set folder and a teacher's own folder below
    // the shared pictures folder by their names.
    CDriveComboBox box;
    box.SetGlosses(&glosses);
    box.SetSharedFolder(shared);
    QVERIFY(box.Fill(shared + QStringLiteral("/twemoji/mis fotos")));
    QCOMPARE(box.Label(box.currentIndex()), QStringLiteral("mis fotos"));
    QCOMPARE(box.Label(box.currentIndex() - 1), QStringLiteral("twemoji"));
}

PARLANCE_TEST(tst_DriveComboBox)
#include "tst_DriveComboBox.moc"
