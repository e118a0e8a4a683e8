#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCursorKeeper.h"
#include "WDocumentRange.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WSubdocument.h"
#include "WUndoCommand.h"
#include "WXmlSerializer.h"

#include <QColor>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>
#include <memory>

// A long random mix of every kind of edit the text takes (typing, deletion,
// paragraph splits, paste, formatting and qualifier changes, over
// highlights and at the cursor), then every step undone and redone: each
// state on the way back and forth is exactly the one recorded when that
// step was on top of the stack. The document is kept to a few short
// paragraphs, since every state is compared whole; each kind of edit is
// made many times in every mix.
class tst_RandomEdits : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    QRandomGenerator m_random;
    // The most characters the edits let the document hold.
    static constexpr int largest = 60;

    QUndoStack& stack() { return m_services->stack; }
    int pick(int n) { return n > 0 ? int(m_random.bounded(n)) : 0; }
    WCursorPosition somewhere()
    {
        const int p = pick(int(m_doc->listParagraphs().size()));
        return WCursorPosition(m_doc.get(), p, pick(m_doc->paragraphLength(p) + 1));
    }
    WDocumentRange someRange()
    {
        WDocumentRange r(somewhere(), somewhere());
        if (r.isBackwards())
            r.swap();
        return r;
    }
    static QString place(const WCursorPosition& p)
    {
        return QStringLiteral("%1:%2").arg(p.paraIndex()).arg(p.cursorParaIndex());
    }
    static QString className(const QUndoCommand* command)
    {
        const auto* own = dynamic_cast<const WUndoCommand*>(command);
        return own ? own->className() : QStringLiteral("a step of several commands");
    }
    void key(int code, const QString& text = QString()) { m_doc->inputText(text, code); }
    // The stored document and each paragraph's layout and pictures.
    QString state() const { return documentXml(*m_doc) + paragraphLayouts(*m_doc); }
    // Every paragraph laid out apart from its neighbours, one with a
    // picture: a paragraph that comes back laid out like another shows.
    void layOutApart()
    {
        const QList<WParagraph*> paragraphs = m_doc->listParagraphs();
        for (int i = 0; i < paragraphs.size(); ++i) {
            WParagraph* p = paragraphs.at(i);
            p->setAlign(nsParagraph::AlignType(i % 3));
            p->setIndent(i % 4);
            p->setBullet(i % 2 == 1);
            p->setVertLeading(p->vertLeadingFromBase() + i, true);
            if (i == 1) {
                // A picture, as a document read from a file holds it.
                WParagraph source;
                source.addGraphic(new WGraphic);
                WXmlSerializer saved;
                source.saveData(saved);
                WXmlSerializer s(saved.toString());
                p->loadData(s);
            }
        }
    }
    void formatting(const WSubdocument::FontChange& change, bool overRange)
    {
        const WDocumentRange r = overRange ? someRange() : WDocumentRange();
        if (r.isValid() && !r.isEmpty())
            m_doc->setHighlightedRange(r);
        else
            WCursorKeeper::current()->newCursor(somewhere(), true, true);
        m_doc->changeFormatting(change);
        m_doc->setHighlightedRange(WDocumentRange());
    }

    // The characters of the document, its paragraph ends counted.
    int textLength() const
    {
        int n = 0;
        for (int p = 0; p < m_doc->listParagraphs().size(); ++p)
            n += m_doc->paragraphLength(p) + 1;
        return n;
    }

    // One random edit; its name goes into the log. The document is kept
    // small (each step is checked against the whole of it): past the
    // bound a key that would type a letter is a Backspace instead.
    QString edit()
    {
        int kind = pick(100);
        if (kind < 40 && textLength() > largest)
            kind = 40;
        if (kind < 40) {
            const QString letters = QStringLiteral("abcde    ");
            const QString c(letters.at(pick(int(letters.size()))));
            key(c.at(0).unicode(), c);
            return c == QLatin1String(" ") ? QStringLiteral("space") : c;
        }
        if (kind < 48) {
            key(WSubdocument::KeyBackspace);
            return QStringLiteral("backspace");
        }
        if (kind < 53) {
            key(WSubdocument::KeyDelete);
            return QStringLiteral("delete");
        }
        if (kind < 58) {
            key(WSubdocument::KeyReturn, QStringLiteral("\r"));
            return QStringLiteral("return");
        }
        if (kind < 66) {
            static const int moves[] = {WSubdocument::KeyLeft, WSubdocument::KeyRight, WSubdocument::KeyUp,
                                        WSubdocument::KeyDown, WSubdocument::KeyHome, WSubdocument::KeyEnd};
            if (pick(3) == 0) {
                WCursorKeeper::current()->newCursor(somewhere(), true, true);
                return QStringLiteral("click");
            }
            key(moves[pick(6)]);
            return QStringLiteral("move");
        }
        if (kind < 71) {
            const WDocumentRange r = someRange();
            if (r.isEmpty())
                return QStringLiteral("nothing highlighted");
            m_doc->setHighlightedRange(r);
            key(WSubdocument::KeyDelete);
            m_doc->setHighlightedRange(WDocumentRange());
            return QStringLiteral("delete highlight");
        }
        if (kind < 80) {
            QMimeData data;
            const WDocumentRange copied = someRange();
            if (copied.isEmpty() || !m_doc->copyRange(copied, data))
                return QStringLiteral("nothing copied");
            // Over a highlight or at a place.
            const WDocumentRange over = someRange();
            QString where;
            if (pick(2) == 0 && !over.isEmpty()) {
                m_doc->setHighlightedRange(over);
                where = QStringLiteral(" over ") + place(over.start()) + QLatin1Char('-') + place(over.end());
            } else {
                WCursorKeeper::current()->newCursor(somewhere(), true, true);
                where = QStringLiteral(" at ") + place(WCursorKeeper::current()->cursorPosition());
            }
            m_doc->paste(&data);
            m_doc->setHighlightedRange(WDocumentRange());
            return QStringLiteral("paste ") + place(copied.start()) + QLatin1Char('-') + place(copied.end()) + where;
        }
        WSubdocument::FontChange change;
        if (kind < 90) {
            switch (pick(5)) {
            case 0: change.weight = pick(2) ? 75 : 50; break;
            case 1: change.italic = pick(2); break;
            case 2: change.underline = pick(2); break;
            case 3: change.size = 10 + 2 * pick(8); break;
            default: change.colour = QColor::fromHsv(pick(360), 200, 200); break;
            }
            formatting(change, pick(3) != 0);
            return QStringLiteral("formatting");
        }
        switch (pick(6)) {
        case 0: change.plurals = pick(2); break;
        case 1: change.tense = pick(2); break;
        case 2: change.erEst = pick(2); break;
        case 3: change.pronouns = pick(2); break;
        case 4: change.dims = pick(2); break;
        default: change.demos = pick(2); break;
        }
        formatting(change, pick(3) != 0);
        return QStringLiteral("qualifier");
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 2000, 400);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        stack().clear();
        m_doc.reset();
        m_services.reset();
    }

    void everyKindUndoesAndRedoesExactly_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("apart");
        // Each step undone and redone as soon as it is made (and checked
        // then), before the next edit, which may join it.
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("from an empty document") << quint32(20261215) << QString() << false << false;
        QTest::newRow("from three paragraphs") << quint32(7) << QStringLiteral("The cat sat.\nOn the mat\nbig dog") << false
                                               << false;
        QTest::newRow("another mix") << quint32(4242) << QStringLiteral("one two three four") << false << false;
        QTest::newRow("paragraphs laid out apart")
            << quint32(31) << QStringLiteral("The cat sat.\nOn the mat\nbig dog\nfour five") << true << false;
        // This mix pastes paragraphs in front of paragraphs alike in text.
        QTest::newRow("laid out apart, another mix")
            << quint32(12345) << QStringLiteral("The cat sat.\nOn the mat\nbig dog\nfour five") << true << false;
        QTest::newRow("each step undone and redone at once") << quint32(20261215) << QString() << false << true;
        QTest::newRow("each step at once, from three paragraphs")
            << quint32(7) << QStringLiteral("The cat sat.\nOn the mat\nbig dog") << false << true;
    }
    void everyKindUndoesAndRedoesExactly()
    {
        QFETCH(quint32, seed);
        QFETCH(QString, start);
        QFETCH(bool, apart);
        QFETCH(bool, atOnce);
        // RANDOM_EDITS_SEED set: that seed instead, to try other mixes.
        if (qEnvironmentVariableIsSet("RANDOM_EDITS_SEED"))
            seed = quint32(qEnvironmentVariableIntValue("RANDOM_EDITS_SEED"));
        m_random.seed(seed);
        if (!start.isEmpty()) {
            m_doc->processStringInput(start);
            if (apart)
                layOutApart();
            stack().clear();
        }
        QHash<int, QString> states;
        QHash<int, QString> logs;
        states.insert(0, state());
        QStringList log;
        // RANDOM_EDITS_DEBUG set: every row undoes and redoes each step at
        // once, which names the first edit that is not exact.
        const bool eachAtOnce = atOnce || qEnvironmentVariableIsSet("RANDOM_EDITS_DEBUG");
        // Every kind of edit is made, many times, on a document of several
        // paragraphs.
        QHash<QString, int> kinds;
        int mostParagraphs = 0;
        for (int i = 0; i < 1000; ++i) {
            const int indexBefore = stack().index();
            const QString xmlBefore = state();
            log.append(edit());
            const QString& made = log.last();
            ++kinds[made.size() == 1 ? QStringLiteral("letter") : made.section(QLatin1Char(' '), 0, 0) == QLatin1String("paste") ? QStringLiteral("paste") : made];
            mostParagraphs = qMax(mostParagraphs, int(m_doc->listParagraphs().size()));
            if (eachAtOnce && stack().index() == indexBefore + 1) {
                const QString now = state();
                stack().undo();
                if (state() != xmlBefore) {
                    qWarning("edit %d (%s, %s) does not undo exactly\nbefore %s\n after undo %s", i,
                             qPrintable(log.last()),
                             qPrintable(className(stack().command(stack().index()))),
                             qPrintable(xmlBefore), qPrintable(state()));
                    QFAIL("inexact");
                }
                stack().redo();
                if (state() != now) {
                    qWarning("edit %d (%s) does not redo exactly\nafter %s\n redo %s", i, qPrintable(log.last()),
                             qPrintable(now), qPrintable(state()));
                    QFAIL("inexact redo");
                }
            }
            states.insert(stack().index(), state());
            logs.insert(stack().index(), log.mid(qMax(0, int(log.size()) - 8)).join(QLatin1Char(' ')));
        }
        QVERIFY(stack().count() > 100);
        for (const char* kind : {"letter", "space", "backspace", "delete", "return", "move", "click",
                                 "delete highlight", "paste", "formatting", "qualifier"})
            QVERIFY2(kinds.value(QLatin1String(kind)) >= 10,
                     qPrintable(QStringLiteral("%1 made %2 times").arg(QLatin1String(kind)).arg(kinds.value(QLatin1String(kind)))));
        QVERIFY2(mostParagraphs >= 3, qPrintable(QString::number(mostParagraphs)));
        const QString last = state();
        auto check = [&](const char* direction) {
            const QString now = state();
            const QString expected = states.value(stack().index());
            if (now != expected) {
                // A step of two commands is a macro, not a command of ours.
                const auto* top = stack().index() > 0
                                      ? dynamic_cast<const WUndoCommand*>(stack().command(stack().index() - 1))
                                      : nullptr;
                qWarning("%s to step %d of %d (top %s) after: %s\nshows %s\nexpected the state after %s", direction,
                         stack().index(), stack().count(), top ? qPrintable(top->className()) : "none or several",
                         qPrintable(logs.value(stack().index())), qPrintable(documentWords(*m_doc)),
                         qPrintable(logs.value(stack().index())));
            }
            return now == expected;
        };
        bool exact = true;
        while (exact && stack().canUndo()) {
            stack().undo();
            exact = check("undo");
        }
        QVERIFY(exact);
        QCOMPARE(state(), states.value(0));
        while (stack().canRedo()) {
            stack().redo();
            QVERIFY(check("redo"));
        }
        QCOMPARE(state(), last);
    }
};

PARLANCE_TEST(tst_RandomEdits)
#include "tst_RandomEdits.moc"
