/*
 * Pushes commands that add a word and its picture to a local wordlist, and checks the list across
 * undo and redo. Each test gets its own services, document and store; the commands are given the
 * document, and it is the document that knows the store. entries() flattens the store to strings,
 * so order and content are compared at once, while ids tell apart entries of the same word. One
 * test destroys the document between push and undo and watches a bystander document for stray
 * changes.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdAddToWordList.h"
#include "WCmlSymbol.h"
#include "WLocalWordlistStore.h"
#include "WSubdocument.h"

#include <QTest>
#include <memory>

// A word given a symbol in the wordlist as an undoable step: undo takes out
// the very entry its redo added, even when the word has other entries.
class tst_SymbolCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    std::unique_ptr<WLocalWordlistStore> m_store;

    static WCmlSymbol symbol(const QString& picture)
    {
        WCmlSymbol s;
        s.setMain(picture);
        return s;
    }
    // "word:picture" of every custom entry, in order.
    QStringList entries() const
    {
        QStringList out;
        for (const WWordlistEntry& e : m_store->customWordlist())
            out << e.word() + QLatin1Char(':') + (e.symbols().isEmpty() ? QString() : e.symbols().at(0).main());
        return out;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_store = std::make_unique<WLocalWordlistStore>(nullptr);
        m_doc->setWordlistStore(m_store.get());
    }
    void cleanup()
    {
        m_services->stack.clear();
        m_doc.reset();
        m_store.reset();
        m_services.reset();
    }

    void undoTakesOutItsOwnEntry()
    {
        // "Cat!" is filed as "cat", the same word as the second entry, so the word alone could not
        // tell undo which of the two to take out.
        auto* first = new nsCmdSubdocument::WCmdAddToWordList(m_doc.get(), QStringLiteral("Cat!"), symbol("a.svg"));
        m_services->stack.push(first);
        auto* second = new nsCmdSubdocument::WCmdAddToWordList(m_doc.get(), QStringLiteral("cat"), symbol("b.svg"));
        m_services->stack.push(second);
        QCOMPARE(entries(), (QStringList{"cat:a.svg", "cat:b.svg"}));
        const QUuid firstEntry = first->entry();
        QVERIFY(!firstEntry.isNull());
        m_services->stack.undo();
        QCOMPARE(entries(), QStringList{"cat:a.svg"});
        QCOMPARE(m_store->customWordlist().first().uuid(), firstEntry);
        m_services->stack.undo();
        QVERIFY(entries().isEmpty());
        m_services->stack.redo();
        m_services->stack.redo();
        QCOMPARE(entries(), (QStringList{"cat:a.svg", "cat:b.svg"}));
        m_services->stack.undo();
        QCOMPARE(entries(), QStringList{"cat:a.svg"});
    }

    void aGoneRegionIsLeftAlone()
    {
        m_services->stack.push(new nsCmdSubdocument::WCmdAddToWordList(m_doc.get(), QStringLiteral("dog"), symbol("d.svg")));
        // The other document open, with the cursor: it stays as it is.
        WBystanderDocument other;
        const QString before = other.state();
        // The store outlives the document here. The stack still steps back and forward, but
        // without the document the command leaves the store alone: "dog:d.svg" stays on undo and
        // is not added a second time on redo.
        m_doc.reset();
        m_services->stack.undo();
        QCOMPARE(entries(), QStringList{"dog:d.svg"});
        QCOMPARE(other.state(), before);
        m_services->stack.redo();
        QCOMPARE(entries(), QStringList{"dog:d.svg"});
        QCOMPARE(other.state(), before);
    }
};

PARLANCE_TEST(tst_SymbolCommands)
#include "tst_SymbolCommands.moc"
