/*
 * Builds the subdocument context menu from chosen functional groups and compares its flattened
 * contents with an expected list. groups() creates the named groups on a new main window and hands
 * them over keyed by name; the menu is built from that map. contextMenuEntries() then turns the
 * menu into strings, so order, separators and submenus are checked in one comparison. The groups
 * must be destroyed before the window they were made with.
 */
#include "WInterfaceConnector.h"
#include "WTestRegistry.h"

#include "WFunctionalGroup.h"
#include "WSubdocumentContextMenu.h"

#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <memory>

namespace {
// The macro has to expand to a string literal, since it is joined to "/ui" at compile time.
const QString contextMenuUiFolder = QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui");

// The entries of a menu: action names, "-" for a separator, a submenu as
// its title followed by its entries in brackets.
QStringList contextMenuEntries(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << a->menu()->title() + QLatin1Char('[') + contextMenuEntries(a->menu()).join(QLatin1Char(' ')) +
                       QLatin1Char(']');
        else
            out << a->objectName();
    }
    return out;
}
} // namespace

// The text region's context menu is made of the interface's own actions,
// group by group, leaving out what the interface lacks.
class tst_ContextMenus : public QObject
{
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_window;
    // Owns the groups made for the current row; the hash from groups() only shares the pointers.
    QList<WFunctionalGroup*> m_groups;

    QHash<QString, WFunctionalGroup*> groups(const QStringList& names)
    {
        QHash<QString, WFunctionalGroup*> out;
        for (const QString& name : names) {
            auto* group = new WFunctionalGroup(name, nullptr, m_window.get(), contextMenuUiFolder);
            m_groups << group;
            out.insert(name, group);
        }
        return out;
    }

private slots:
    void init() { m_window = std::make_unique<QMainWindow>(); }
    void cleanup()
    {
        // The list is cleared after the deletion, or the next cleanup() would delete the same
        // groups again.
        qDeleteAll(m_groups);
        m_groups.clear();
        m_window.reset();
    }

    void subdocumentMenu_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("menu");
        const QStringList all{"clipboard", "font", "textAlign", "bullets", "speech", "symbolisation"};
        QTest::newRow("every group")
            << all
            << QStringList{"cut", "copy", "paste", "-", "chooseFont",
                           "&Alignment[alignLeft alignCentre alignRight]", "showBullets", "-", "speakSentence",
                           "showSymbols", "showColour", "showPlurals", "showErEst", "showDiminutives"};
        QTest::newRow("no clipboard: no leading separator")
            << QStringList{"font", "speech"} << QStringList{"chooseFont", "-", "speakSentence"};
        QTest::newRow("no speech: no separator before the symbols")
            << QStringList{"bullets", "symbolisation"}
            << QStringList{"showBullets", "showSymbols", "showColour", "showPlurals", "showErEst", "showDiminutives"};
        // The separator after paste stays even when no other group follows it.
        QTest::newRow("no alignment group: no submenu") << QStringList{"clipboard"}
                                                        << QStringList{"cut", "copy", "paste", "-"};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }
    void subdocumentMenu()
    {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, menu);
        // The fetched list `groups` hides the method of that name, hence `this->`.
        WSubdocumentContextMenu contextMenu(nullptr, this->groups(groups));
        QCOMPARE(contextMenuEntries(&contextMenu), menu);
    }

    // The menu's entries are the interface's own action objects.
    void entriesAreTheInterfaceActions()
    {
        const auto found = groups({QStringLiteral("font")});
        WSubdocumentContextMenu contextMenu(nullptr, found);
        // Pointers are compared, so a copied action with the same name would fail.
        QCOMPARE(contextMenu.actions().value(0), found.value(QStringLiteral("font"))->findAction("chooseFont"));
    }
};

PARLANCE_TEST(tst_ContextMenus)
#include "tst_ContextMenus.moc"
