/*
 * Builds a temporary picture folder with one picture and a manifest naming that folder, then hands
 * WResourceCache a directory provider for it. Each data row's stored path then goes through three
 * consumers: the symbol data set's check, a click in the extended chooser, and the preview in the
 * save dialog. The last two must give the same absolute path. The provider is static state shared
 * by the rows, so it is set once before them and cleared after them.
 */
#include "WTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "WAsynchronousSymbolDataSet.h"
#include "WDialogPreviewWidget.h"
#include "WDirectoryProvider.h"
#include "WDummyWordlistStore.h"
#include "WExtendedSymbolChooser.h"
#include "WGraphic.h"
#include "WLocalWordlistStore.h"
#include "WResourceCache.h"
#include "WSaveWordListChangesDialog.h"
#include "WServiceRegistry.h"

namespace {

// Makes populateWordlistChangesList callable from the test and replaces two virtuals, so that
// neither a warning nor the account's rights can affect the result.
class WListedSaveDialog : public WSaveWordListChangesDialog
{
public:
    using WSaveWordListChangesDialog::WSaveWordListChangesDialog;
    using WSaveWordListChangesDialog::populateWordlistChangesList;

protected:
    void warn(const QString&, const QString&) override {}
    bool hasAllUserAccess() const override { return true; }
};

QString cleaned(const QString& path)
{
    // absoluteFilePath also works for a file that doesn't exist, where canonicalFilePath would
    // return an empty string; the "no such picture" row depends on that.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

// Without a resource cache (a program or test that made none), the panels
// that check, paste or preview a word's picture get the file its stored
// path names in the picture folder the directory manifest gives: a marked
// or numbered path never reaches them as it stands.
class tst_StoredPicturePaths : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // WResourceCache is given this as a raw pointer, so the object must live until cleanupTestCase
    // has reset it.
    std::unique_ptr<WDirectoryProvider> m_provider;

private slots:
    void initTestCase()
    {
        // A cache left registered would defeat the test's premise; failing here makes Qt Test skip
        // the data rows.
        QVERIFY(!WServiceRegistry::get<WResourceCache>());
        QVERIFY(m_dir.isValid());
        QFile manifest(m_dir.filePath(QStringLiteral("directories.xml")));
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write("<?xml version=\"1.0\"?>\n<directories_manifest><directories>"
                       "<PellixPictures>pics</PellixPictures>"
                       "</directories></directories_manifest>\n");
        manifest.close();
        // Creates both folder levels, because QFile::open makes no missing directories.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("pics/mulberry")));
        QFile cat(m_dir.filePath(QStringLiteral("pics/mulberry/cat.svg")));
        QVERIFY(cat.open(QIODevice::WriteOnly));
        cat.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                  "<rect width=\"40\" height=\"20\"/></svg>");
        cat.close();
        m_provider = std::make_unique<WDirectoryProvider>(QStringLiteral("Quillpage"), false, m_dir.path());
        WResourceCache::setDirectoryProvider(m_provider.get());
    }
    void cleanupTestCase() { WResourceCache::setDirectoryProvider(nullptr); }

    void everyPanelGetsTheFile_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file"); // below the test folder
        // Applies only to the data set's check; the chooser and the preview must name the file
        // even when it is false.
        QTest::addColumn<bool>("there");
        // The first component gives way to the picture folder: 7\mulberry\cat.svg becomes
        // pics/mulberry/cat.svg below the test folder.
        QTest::newRow("numbered") << QStringLiteral("7\\mulberry\\cat.svg") << "pics/mulberry/cat.svg" << true;
        QTest::newRow("marked") << QStringLiteral("$(PelPics)/mulberry/cat.svg") << "pics/mulberry/cat.svg" << true;
        QTest::newRow("marked, Windows separators")
            << QStringLiteral("$(PelPics)\\mulberry\\cat.svg") << "pics/mulberry/cat.svg" << true;
        QTest::newRow("no such picture")
            << QStringLiteral("$(PelPics)/mulberry/dog.svg") << "pics/mulberry/dog.svg" << false;
    }
    void everyPanelGetsTheFile()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        QFETCH(bool, there);
        const QString wanted = cleaned(m_dir.filePath(file));
        WCmlSymbol symbol;
        symbol.setMain(stored);
        WCmlSymbolList symbols;
        symbols.append(symbol);

        // The symbol lists keep a word whose picture is there.
        WAsynchronousSymbolDataSet set;
        QCOMPARE(set.checkSymbol(symbols), there);

        // The chooser pastes the file.
        WExtendedSymbolChooser chooser;
        QStandardItemModel model;
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(symbols), Qt::DecorationRole);
        model.appendRow(item);
        QSignalSpy insert(&chooser, &WExtendedSymbolChooser::insertGraphicRequest);
        // Invoked by name through the meta-object, which ignores C++ access. Both objects are in
        // one thread, so the call is direct and the spy can be read at once.
        QMetaObject::invokeMethod(&chooser, "symbolClicked", Q_ARG(QModelIndex, model.index(0, 0)));
        QCOMPARE(insert.size(), 1);
        QCOMPARE(cleaned(insert.at(0).at(0).toString()), wanted);

        // "Save wordlist changes" previews the file of the selected entry.
        WLocalWordlistStore local;
        WWordlistEntry entry;
        entry.setUuid(QUuid::createUuid());
        entry.setWord(QStringLiteral("cat"));
        entry.setSymbols(symbols);
        local.addCustomWordlistEntry(entry);
        WDummyWordlistStore global;
        // The stores are declared before the dialog, so they are destroyed after it.
        WListedSaveDialog dialog(nullptr, &local, &global);
        dialog.populateWordlistChangesList();
        QCOMPARE(dialog.entriesList()->count(), 1);
        // Selecting the entry must fill the preview synchronously, as no event loop runs before it
        // is read.
        dialog.entriesList()->item(0)->setSelected(true);
        auto* frame = dialog.findChild<WDialogPreviewWidget*>(QStringLiteral("entryPreviewFrame"));
        QVERIFY(frame);
        auto* preview = qobject_cast<WGraphic*>(frame->drawable());
        QVERIFY(preview);
        QCOMPARE(cleaned(preview->filename()), wanted);
    }
};

PARLANCE_TEST(tst_StoredPicturePaths)
#include "tst_StoredPicturePaths.moc"
