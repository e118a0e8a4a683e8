#include "WTestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "WAsynchronousSymbolDataSet.h"
#include "WCmlCMap.h"
#include "WFileBrowserModel.h"
#include "WGraphicBrowserProxyModel.h"
#include "WPanelsFixture.h"
#include "WResourceCache.h"
#include "WSymbolPictureSource.h"

// The second picture set (common concepts the first set has no picture for)
// reached the three ways a user meets pictures: the symboliser offers them
// for words, the picture library reads them from their stored paths, and the
// picture browser lists them beside the first set.
class tst_SecondSymbolSet : public QObject
{
    Q_OBJECT

    WPanelsFixture* m_fixture = nullptr;

    QString secondFolder() const { return m_fixture->picturesFolder() + QStringLiteral("/twemoji"); }

    static QStringList shownNames(const QAbstractItemModel* model, const QModelIndex& root)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(root); ++r)
            out << model->index(r, 0, root).data().toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        m_fixture = new WPanelsFixture;
        QString why;
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
        QVERIFY2(QFileInfo(secondFolder()).isDir(), "the second set's pictures are not beside the first's");
        QVERIFY(QFileInfo::exists(secondFolder() + QStringLiteral("/LICENSE.txt")));
    }
    void cleanupTestCase()
    {
        delete m_fixture;
    }

    // A word only the second set pictures gets its picture; a word the
    // first set pictures keeps the first set's.
    void symboliserOffersTheSecondSet_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("picture"); // the stored path's end
        QTest::newRow("person") << "person" << "$(PelPics)/twemoji/person.svg";
        QTest::newRow("plural form of a picture's word") << "books" << "$(PelPics)/twemoji/book.svg";
        QTest::newRow("hand-checked link") << "friend" << "$(PelPics)/twemoji/friend.svg";
        QTest::newRow("the first set first") << "cat" << "$(PelPics)/mulberry/cat.svg";
    }
    void symboliserOffersTheSecondSet()
    {
        QFETCH(QString, word);
        QFETCH(QString, picture);
        const QList<WCmlCMap> words = m_fixture->words(word);
        QCOMPARE(words.size(), 1);
        QVERIFY2(!words.at(0).concepts().isEmpty(), qPrintable(word + " has no concept"));
        WAsynchronousSymbolDataSet set;
        QSignalSpy complete(&set, &WAbstractSymbolDataSet::dataSetComplete);
        set.addCMap(words.at(0));
        set.finaliseDataSet();
        QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
        QCOMPARE(set.count(), 1);
        QVERIFY(!set.data(0).isEmpty());
        QCOMPARE(set.data(0).at(0).main(), picture);
    }

    // Every picture of the second set is found from its stored path and
    // draws, at the size the first set's pictures declare.
    void pictureLibraryReadsEveryPicture()
    {
        const QStringList files = QDir(secondFolder()).entryList({QStringLiteral("*.svg")}, QDir::Files);
        QVERIFY(files.size() > 20);
        WSymbolPictureSource source;
        for (const QString& name : files) {
            const QString stored = QStringLiteral("$(PelPics)/twemoji/") + name;
            const QString file = m_fixture->cache()->decodeGraphicPath(stored, false);
            QVERIFY2(QFileInfo(file) == QFileInfo(secondFolder() + QLatin1Char('/') + name), qPrintable(stored + " -> " + file));
            QCOMPARE(source.naturalSize(file), QSize(850, 850));
            QImage image(36, 36, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                QVERIFY2(source.draw(painter, QRectF(0, 0, 36, 36), file), qPrintable(name));
            }
            int painted = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    painted += qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(painted > 36, qPrintable(name + " draws nothing"));
        }
    }

    // The browser's picture folder lists both sets, and the second set's
    // folder its pictures by their words.
    void browserListsBothSets()
    {
        const QString root = m_fixture->picturesFolder();
        WFileBrowserModel files;
        files.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        WGraphicBrowserProxyModel proxy;
        proxy.setSourceModel(&files);
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy.sort(0);
        files.setRootPath(root);
        QTRY_VERIFY(shownNames(&proxy, proxy.mapFromSource(files.index(root))).contains("twemoji"));
        QVERIFY(shownNames(&proxy, proxy.mapFromSource(files.index(root))).contains("mulberry"));
        files.setRootPath(secondFolder());
        QTRY_VERIFY(shownNames(&proxy, proxy.mapFromSource(files.index(secondFolder()))).contains("person"));
        // the licence travels with the pictures but is no picture
        QVERIFY(!shownNames(&proxy, proxy.mapFromSource(files.index(secondFolder()))).contains("LICENSE"));
    }
};

PARLANCE_TEST(tst_SecondSymbolSet)
#include "tst_SecondSymbolSet.moc"
