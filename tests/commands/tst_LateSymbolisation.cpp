#include "WTestRegistry.h"
#include "WTypingFixture.h"

#include "WCml.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WStatusLine.h"
#include "WSubdocument.h"
#include "WDocumentSynchroniser.h"
#include "WSymbolisationClient.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// A symbolisation client that answers only when the test says so, and then
// every request it was given (the interface promises no more): each held
// text goes to a real client of its own when released, and its answer is
// passed on as this client's. Symbol lookups are passed on at once.
class WHeldSymbolisationClient : public WAbstractSymbolisationClient
{
public:
    struct Held
    {
        QString text;
        WSymboliserParseOptions parseOptions;
        WSymboliserWordlistOptions wordlistOptions;
        int userData = 0;
    };

    WHeldSymbolisationClient()
    {
        all().append(this);
        connect(&m_lookups, &WAbstractSymbolisationClient::symbolLookupComplete, this,
                &WAbstractSymbolisationClient::symbolLookupComplete);
    }
    ~WHeldSymbolisationClient() override { all().removeAll(this); }

    static QList<WHeldSymbolisationClient*>& all()
    {
        static QList<WHeldSymbolisationClient*> clients;
        return clients;
    }

    bool textToCML(const WSymboliserCredentials&, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, int userData) override
    {
        held.append({text, parseOptions, wordlistOptions, userData});
        return true;
    }
    bool conceptToSymbol(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                         WAbstractSymboliser::ImagePathFormat imagePathFormat,
                         const WSymboliserWordlistOptions& wordlistOptions, const WCmlCCList& concepts,
                         int userData) override
    {
        return m_lookups.conceptToSymbol(credentials, renderOptions, imagePathFormat, wordlistOptions, concepts,
                                         userData);
    }

    // Answers the held request at `at` (the newest for -1); false when none
    // is held or no answer came. This client may be gone afterwards (the
    // answer can remove its paragraph).
    bool release(int at)
    {
        if (held.isEmpty())
            return false;
        const Held request = held.takeAt(at < 0 ? int(held.size()) - 1 : at);
        WSymbolisationClient real;
        bool answered = false;
        WCml result;
        bool success = false;
        connect(&real, &WAbstractSymbolisationClient::symbolisationComplete, &real,
                [&](const WCml& cml, int, bool ok) {
                    result = cml;
                    success = ok;
                    answered = true;
                });
        real.textToCML(WSymboliserCredentials(), request.parseOptions, request.wordlistOptions, request.text,
                       request.userData);
        if (!QTest::qWaitFor([&] { return answered; }, 20000))
            return false;
        emit symbolisationComplete(result, request.userData, success);
        return true;
    }

    QList<Held> held;

private:
    WSymbolisationClient m_lookups;
};

// The status line as the user would read it: the text shown last, or none.
class WRecordedStatusLine : public WStatusLine
{
public:
    void showStatus(const QString& text) override { shown = text; }
    void clearStatus(const QString& text) override
    {
        if (shown == text)
            shown.clear();
    }
    QString shown;
};
} // namespace

// Symbolisation answers arrive later than the keys that asked for them:
// while the user types on, after an undo, in any order a client chooses.
// Whatever arrives when, the text stays what was typed, its words are the
// words typed, and the final text gets its own answer.
class tst_LateSymbolisation : public QObject, protected WTypingFixture
{
    Q_OBJECT

    void type(const QString& keys, int settleEvery = 0, bool eventsBetweenKeys = false)
    {
        int n = 0;
        for (QChar c : keys) {
            typeKey(c);
            if (eventsBetweenKeys)
                QCoreApplication::processEvents();
            if (settleEvery > 0 && ++n % settleEvery == 0)
                QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        }
    }
    // The picword texts of the first paragraph, as shown.
    QStringList picwords() const
    {
        QStringList out;
        for (const QPointer<WPicword>& w : m_doc->listParagraphs().first()->listPicwords())
            out << w->getAllText();
        return out;
    }
    static int heldCount()
    {
        int n = 0;
        for (const WHeldSymbolisationClient* c : WHeldSymbolisationClient::all())
            n += int(c->held.size());
        return n;
    }
    // Releases the held requests (oldest or newest first) until none is
    // held: answers may ask again.
    static bool releaseAll(bool newestFirst)
    {
        for (int guard = 0; guard < 200 && heldCount() > 0; ++guard) {
            for (WHeldSymbolisationClient* c : WHeldSymbolisationClient::all())
                if (!c->held.isEmpty()) {
                    if (!c->release(newestFirst ? -1 : 0))
                        return false;
                    break;
                }
        }
        return heldCount() == 0;
    }
    // Documents opened from here on ask held clients.
    void useHeldClients()
    {
        WAbstractSymbolisationClient::setFactory([] { return new WHeldSymbolisationClient; });
        openDocument();
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!installSymboliser(why))
            QSKIP(qPrintable(why));
    }
    void init()
    {
        WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });
        openDocument();
    }
    void cleanup()
    {
        closeDocument();
        WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });
    }

    // The real client, keys typed with the event loop running between
    // them, so that answers come back while later keys are typed.
    void typingWithTheEventLoopRunning_data()
    {
        QTest::addColumn<int>("settleEvery");
        QTest::addColumn<bool>("eventsBetweenKeys");
        QTest::newRow("events between keys") << 0 << true;
        QTest::newRow("every key answered") << 1 << false;
        QTest::newRow("every second key answered") << 2 << false;
        QTest::newRow("every third key answered") << 3 << true;
        QTest::newRow("answers only at the end") << 0 << false;
    }
    void typingWithTheEventLoopRunning()
    {
        QFETCH(int, settleEvery);
        QFETCH(bool, eventsBetweenKeys);
        type(QStringLiteral("the zorblat sat "), settleEvery, eventsBetweenKeys);
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        QCOMPARE(documentWords(*m_doc), QStringLiteral("the,zorblat,sat,"));
        QCOMPARE(picwords(), QStringList({"the ", "zorblat ", "sat ", ""}));
        QCOMPARE(m_doc->cmlStore()->symbolisationHistory(0).last(), QStringLiteral("the zorblat sat "));
    }

    // A client that answers every request, late and in any order: the
    // answers for texts the paragraph no longer has change nothing, and
    // the text typed last is answered.
    void answersInAnyOrder_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("shown");
        // Each step: keys to type, "<" release the oldest held answer,
        // ">" the newest, "*" all oldest first, "#" all newest first,
        // "u" undo, "r" redo.
        QTest::newRow("typed on before any answer, oldest first")
            << QStringList({"the zo", "rblat sat ", "*"}) << QStringLiteral("the,zorblat,sat,")
            << QStringList({"the ", "zorblat ", "sat ", ""});
        QTest::newRow("typed on before any answer, newest first")
            << QStringList({"the zo", "rblat sat ", "#"}) << QStringLiteral("the,zorblat,sat,")
            << QStringList({"the ", "zorblat ", "sat ", ""});
        QTest::newRow("one answer between words")
            << QStringList({"th", "<", "e zorb", ">", "lat s", "<", "at ", "*"})
            << QStringLiteral("the,zorblat,sat,") << QStringList({"the ", "zorblat ", "sat ", ""});
        QTest::newRow("answer after an undo")
            << QStringList({"cats ", "*", "dogs ", "u", "*"}) << QStringLiteral("cats,")
            << QStringList({"cats ", ""});
        QTest::newRow("newest answer after an undo")
            << QStringList({"cats ", "*", "dogs ", "u", "#"}) << QStringLiteral("cats,")
            << QStringList({"cats ", ""});
        QTest::newRow("answer after an undo and a redo")
            << QStringList({"cats ", "*", "dogs ", "u", "r", "#"}) << QStringLiteral("cats,dogs,")
            << QStringList({"cats ", "dogs ", ""});
        QTest::newRow("undo of everything before the answers")
            << QStringList({"cats ", "dogs ", "u", "u", "*"}) << QString() << QStringList({""});
    }
    void answersInAnyOrder()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, words);
        QFETCH(QStringList, shown);
        useHeldClients();
        for (const QString& step : steps) {
            if (step == QLatin1String("<") || step == QLatin1String(">")) {
                QVERIFY(!WHeldSymbolisationClient::all().isEmpty());
                QVERIFY(WHeldSymbolisationClient::all().first()->release(step == QLatin1String("<") ? 0 : -1));
            } else if (step == QLatin1String("*") || step == QLatin1String("#")) {
                QVERIFY(releaseAll(step == QLatin1String("#")));
            } else if (step == QLatin1String("u")) {
                m_services->stack.undo();
            } else if (step == QLatin1String("r")) {
                m_services->stack.redo();
            } else {
                type(step);
            }
        }
        // Whatever is still held is answered, newest first, then the rest.
        QVERIFY(releaseAll(true));
        QCOMPARE(documentWords(*m_doc), words);
        QCOMPARE(picwords(), shown);
        // Nothing is left unanswered: the last text asked for was the
        // paragraph's own.
        QCOMPARE(heldCount(), 0);
    }

    // A client that never answers: once its answer is overdue the
    // paragraph's newest text goes to a new client; when that one does not
    // answer either, the paragraph keeps every word typed, without new
    // symbols, and says so, and its next change is sent at once instead of
    // waiting behind the lost answer.
    // A long text pasted: its words show at once, and while their symbols
    // are being looked up the status line tells how many of them have come;
    // it is cleared once all have. A word typed is not told of.
    void progressWhileAPastedTextIsLookedUp()
    {
        WRecordedStatusLine line;
        WServiceRegistry::provide<WStatusLine>(&line);
        const auto withdraw = qScopeGuard([&line] { WServiceRegistry::withdraw<WStatusLine>(&line); });
        useHeldClients();
        type(QStringLiteral("Look "));
        QTest::qWait(300);
        QVERIFY(line.shown.isEmpty());
        QVERIFY(releaseAll(false));
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));

        QStringList lines;
        for (int l = 0; l < 3; ++l) {
            QStringList words;
            for (int w = 0; w < 100; ++w)
                words << (w % 2 ? QStringLiteral("cat") : QStringLiteral("dog"));
            lines << words.join(QLatin1Char(' '));
        }
        QMimeData data;
        data.setText(lines.join(QLatin1Char('\n')));
        QVERIFY(m_doc->paste(&data));
        // Every word shows before any answer.
        QCOMPARE(m_doc->listParagraphs().size(), 3);
        QCOMPARE(m_doc->listParagraphs().at(2)->listPicwords().size(), 100);
        // Told as words done of words waiting (the words at the lines' ends
        // where typing would go on count too).
        const QRegularExpression told(QStringLiteral("^Looking up symbols: (\\d+) of (\\d+) words done$"));
        const auto done = [&] {
            const QRegularExpressionMatch m = told.match(line.shown);
            return m.hasMatch() ? QPair<int, int>(m.captured(1).toInt(), m.captured(2).toInt()) : qMakePair(-1, -1);
        };
        QTRY_VERIFY(done().first == 0);
        const int words = done().second;
        QVERIFY2(words >= 301 && words <= 304, qPrintable(line.shown));
        // One paragraph answered and its symbols come: a third done.
        QVERIFY(WHeldSymbolisationClient::all().size() >= 3);
        for (WHeldSymbolisationClient* c : WHeldSymbolisationClient::all())
            if (!c->held.isEmpty() && c->held.first().text.startsWith(QLatin1String("dog cat"))) {
                QVERIFY(c->release(0));
                break;
            }
        QTRY_VERIFY(done().first >= 100);
        QVERIFY(done().first <= 102);
        QCOMPARE(done().second, words);
        QVERIFY(releaseAll(false));
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        QTRY_VERIFY(line.shown.isEmpty());
    }

    void aClientThatNeverAnswers_data()
    {
        // How many clients made from the document's opening on never answer.
        QTest::addColumn<int>("silent");
        QTest::newRow("the new client answers") << 1;
        QTest::newRow("no client answers") << 2;
    }
    void aClientThatNeverAnswers()
    {
        QFETCH(int, silent);
        const int bound = WDocumentCmlStore::answerBound();
        WDocumentCmlStore::setAnswerBound(300);
        const auto restore = qScopeGuard([bound] { WDocumentCmlStore::setAnswerBound(bound); });
        auto left = std::make_shared<int>(silent);
        WAbstractSymbolisationClient::setFactory([left]() -> WAbstractSymbolisationClient* {
            if (*left > 0) {
                --*left;
                return new WHeldSymbolisationClient;
            }
            return new WSymbolisationClient;
        });
        WRecordedStatusLine line;
        WServiceRegistry::provide<WStatusLine>(&line);
        const auto withdraw = qScopeGuard([&line] { WServiceRegistry::withdraw<WStatusLine>(&line); });
        openDocument();
        WDocumentCmlStore* store = m_doc->cmlStore();
        QSignalSpy givenUp(store, &WDocumentCmlStore::symbolisationGivenUp);
        const auto pictured = [this](const QStringList& words) {
            for (const QString& word : words) {
                const WPicword* shown = picwordShowing(word);
                if (!shown || shown->listSymbols().isEmpty())
                    return false;
            }
            return true;
        };
        // The second text is asked for while the first is out, and waits.
        type(QStringLiteral("the cat "));
        type(QStringLiteral("sat "));
        QCOMPARE(heldCount(), 1);
        QCOMPARE(WHeldSymbolisationClient::all().size(), 1);
        const QPointer<WAbstractSymbolisationClient> first = store->client(0);

        // Overdue: the silent client goes, the newest text goes to another.
        QTRY_VERIFY_WITH_TIMEOUT(!first, 30000);
        QCOMPARE(shownText(*m_doc), QStringLiteral("the cat sat "));
        if (silent == 1) {
            QTRY_VERIFY_WITH_TIMEOUT(pictured({"cat", "sat"}), 30000);
            QVERIFY(settle());
            QCOMPARE(documentWords(*m_doc), QStringLiteral("the,cat,sat,"));
            QCOMPARE(givenUp.size(), 0);
            QVERIFY(!store->symbolisationUnanswered(0));
            QCOMPARE(store->symbolisationHistory(0).last(), QStringLiteral("the cat sat "));
            QCOMPARE(line.shown, QString());
            return;
        }
        QCOMPARE(WHeldSymbolisationClient::all().size(), 1);
        QCOMPARE(WHeldSymbolisationClient::all().first()->held.size(), 1);
        QCOMPARE(WHeldSymbolisationClient::all().first()->held.first().text, QStringLiteral("the cat sat "));
        QTRY_COMPARE_WITH_TIMEOUT(givenUp.size(), 1, 30000);
        QCOMPARE(givenUp.first().first().toInt(), 0);
        QVERIFY(store->symbolisationUnanswered(0));
        QVERIFY(WHeldSymbolisationClient::all().isEmpty());
        // The user is told, nothing typed is lost, and the words show
        // without symbols.
        QCOMPARE(line.shown, WDocumentSynchroniser::unansweredMessage());
        QCOMPARE(shownText(*m_doc), QStringLiteral("the cat sat "));
        QVERIFY(!pictured({"cat"}));
        QVERIFY(!pictured({"sat"}));

        // The next change asks a client that answers, at once.
        type(QStringLiteral("on "));
        QVERIFY(!store->symbolisationUnanswered(0));
        QCOMPARE(line.shown, QString());
        QTRY_VERIFY_WITH_TIMEOUT(pictured({"cat", "sat", "on"}), 30000);
        QVERIFY(settle());
        QCOMPARE(documentWords(*m_doc), QStringLiteral("the,cat,sat,on,"));
        QCOMPARE(givenUp.size(), 1);
    }

    // After an undo a late answer for the undone text is never merged:
    // the restored words come back exactly, their symbols with them.
    void undoIsExactDespiteALateAnswer()
    {
        useHeldClients();
        type(QStringLiteral("cats "));
        QVERIFY(releaseAll(false));
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        const QString before = documentXml(*m_doc);
        type(QStringLiteral("sat"));
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
        QVERIFY(releaseAll(true));
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        QCOMPARE(documentWords(*m_doc), QStringLiteral("cats,"));
        QCOMPARE(picwords(), QStringList({"cats ", ""}));
    }
};

PARLANCE_TEST(tst_LateSymbolisation)
#include "tst_LateSymbolisation.moc"
