#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WEnvironment.h"
#include "WEnvironmentXmlSerializer.h"
#include "WLocalWordlistStore.h"
#include "WWordlistInfo.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every file below a folder, relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}
} // namespace

// The wordlists an environment file carries: what is missing here must not
// stop the file from opening, and nothing the file names becomes a path.
class tst_EnvironmentWordlists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        WDocumentXmlSerializer::setTemporaryBase(m_tmp.filePath(QStringLiteral("unpack")));
        QDir().mkpath(m_tmp.filePath(QStringLiteral("unpack")));
    }
    void cleanupTestCase()
    {
        WDocumentXmlSerializer::setTemporaryBase(QString());
        WEnvironmentXmlSerializer::setTopicWordlistFolder(QString());
    }

    void carriedWordlists_data()
    {
        QTest::addColumn<QString>("topicName");
        QTest::addColumn<bool>("missingThirdParty");
        QTest::newRow("plain names") << "animals" << false;
        QTest::newRow("missing third-party wordlist") << "animals" << true;
        QTest::newRow("name that climbs out") << "../../../../escaped" << true;
        QTest::newRow("absolute name") << "/tmp/parlance-absolute" << false;
    }
    void carriedWordlists()
    {
        QFETCH(QString, topicName);
        QFETCH(bool, missingThirdParty);
        WStageTestServices services;
        const QString run = m_tmp.filePath(QString::number(++m_run));
        const QString topicFolder = run + QStringLiteral("/topic");
        QDir().mkpath(run);
        WEnvironmentXmlSerializer::setTopicWordlistFolder(topicFolder);

        // An environment file as another computer wrote it.
        const QUuid topic = QUuid::createUuid();
        const QUuid thirdParty = QUuid::createUuid();
        const QString compiled = run + QStringLiteral("/compiled.tykf");
        {
            QFile f(compiled);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("carried wordlist");
        }
        WEnvironment source(false);
        WEnvironmentXmlSerializer out;
        out.beginSave(QStringLiteral("Parlance"), QString());
        source.saveDocument(out);
        QDomElement lists = out.createTopLevelNode(QStringLiteral("Wordlists"));
        QDomElement files = out.document().createElement(QStringLiteral("wordlistFiles"));
        QDomElement t = out.document().createElement(QStringLiteral("wordlist"));
        t.setAttribute(QStringLiteral("uid"), topic.toString());
        t.setAttribute(QStringLiteral("context"), QStringLiteral("topic"));
        t.setAttribute(QStringLiteral("name"), topicName);
        files.appendChild(t);
        if (missingThirdParty) {
            QDomElement p = out.document().createElement(QStringLiteral("wordlist"));
            p.setAttribute(QStringLiteral("uid"), thirdParty.toString());
            p.setAttribute(QStringLiteral("context"), QStringLiteral("thirdparty"));
            p.setAttribute(QStringLiteral("name"), QStringLiteral("Makaton extras"));
            files.appendChild(p);
        }
        lists.appendChild(files);
        QDomElement restricted = out.document().createElement(QStringLiteral("restrictedSymbols"));
        restricted.setAttribute(QStringLiteral("show"), QStringLiteral("y"));
        lists.appendChild(restricted);
        QVERIFY(out.addExtraFile(compiled, WEnvironmentXmlSerializer::topicWordlistEntry(topic)));
        source.saveStages(out);
        const QString path = run + QStringLiteral("/carried.env");
        QVERIFY(out.saveFile(path));

        // Opening it: wordlists, stages, document, each only after the one
        // before succeeded.
        WEnvironmentXmlSerializer in;
        QString title, version;
        QVERIFY(in.beginLoad(path, title, version));
        WEnvironment e(false);
        QStringList warnings;
        QVERIFY(e.loadWordlistData(in, &warnings));
        QVERIFY(e.loadStages(in));
        QVERIFY(e.loadDocument(in));
        QCOMPARE(warnings.size(), missingThirdParty ? 1 : 0);
        if (missingThirdParty)
            QVERIFY(warnings.first().contains(thirdParty.toString()));
        QVERIFY(!e.wordlistStore().getWordlists(WWordlistInfo::ThirdParty).contains(thirdParty));
        QVERIFY(e.wordlistStore().getWordlists(WWordlistInfo::Topic).contains(topic));
        QVERIFY(e.wordlistStore().showingSexEdSymbols());
        // The carried file is installed under its identifier, and nothing
        // is written where the name points.
        QCOMPARE(filesBelow(topicFolder), QStringList{WEnvironmentXmlSerializer::topicWordlistEntry(topic)});
        QFile installed(QDir(topicFolder).filePath(WEnvironmentXmlSerializer::topicWordlistEntry(topic)));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QCOMPARE(installed.readAll(), QByteArray("carried wordlist"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/parlance-absolute.tykf")));
        QVERIFY(!QFileInfo::exists(m_tmp.filePath(QStringLiteral("escaped.tykf"))));
        QCOMPARE(filesBelow(run), (QStringList{QStringLiteral("carried.env"), QStringLiteral("compiled.tykf"),
                                               QStringLiteral("topic/")
                                                   + WEnvironmentXmlSerializer::topicWordlistEntry(topic)}));
    }

    void restrictedSymbolsRoundTrip_data()
    {
        QTest::addColumn<bool>("show");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void restrictedSymbolsRoundTrip()
    {
        QFETCH(bool, show);
        WStageTestServices services;
        WEnvironment source(false);
        source.wordlistStore().setShowingSexEdSymbols(show);
        WEnvironmentXmlSerializer out;
        out.beginSave(QStringLiteral("Parlance"), QString());
        source.saveDocument(out);
        source.saveWordlistData(out, {}, true);
        source.saveStages(out);
        const QString path = m_tmp.filePath(QStringLiteral("restricted.env"));
        QVERIFY(out.saveFile(path));
        WEnvironmentXmlSerializer in;
        QString title, version;
        QVERIFY(in.beginLoad(path, title, version));
        WEnvironment e(false);
        e.wordlistStore().setShowingSexEdSymbols(!show);
        QVERIFY(e.loadWordlistData(in));
        QCOMPARE(e.wordlistStore().showingSexEdSymbols(), show);
    }

private:
    QTemporaryDir m_tmp;
    int m_run = 0;
};

PARLANCE_TEST(tst_EnvironmentWordlists)
#include "tst_EnvironmentWordlists.moc"
