/*
 * Draws single words of a typed document into an image and searches it for the colour of the
 * spelling mark. A speller that knows two words is provided before the text is typed, so that
 * "cta" is marked as an error and its neighbours are not. Each row then sets the word's flag, the
 * user's setting, the application mode and the kind of parent widget. The setting and the mode
 * belong to the whole program, so init saves them and cleanup puts them back.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WBorderLayout.h"
#include "WCursorManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WSpeller.h"
#include "WStage.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QUndoStack>
#include <QWidget>
#include <memory>

namespace {
// Knows "the" and "sat" only.
class WTwoWordSpeller : public WSpeller
{
public:
    bool loadDictionaries() override { return true; }
    void unloadDictionaries() override {}
    // Reports itself loaded from the start, as there is no dictionary to read.
    bool isLoaded() const override { return true; }
    bool checkWord(const QString& word) override
    {
        return word.compare(QLatin1String("the"), Qt::CaseInsensitive) == 0
               || word.compare(QLatin1String("sat"), Qt::CaseInsensitive) == 0;
    }
    void suggestions(const QString&, QStringList&) override {}
    bool addWord(const QString&) override { return false; }
    void customWords(QStringList&) override {}
    bool removeWord(const QString&) override { return false; }
    QString language() const override { return QStringLiteral("English_UK"); }

protected:
    void changeLanguage(const QString&) override {}
};

// Must equal the colour the drawing code uses, since the search is exact; if they differ, the rows
// that expect a mark fail and the others still pass.
const QColor markColour(255, 190, 190);

// Whether the run, drawn on its own, shows the mark's colour.
bool drawnWithMark(WText& run)
{
    // An empty run would give a null image, which cannot be painted on; a size of 0 by 12 becomes
    // 1 by 12.
    const QSize size = run.contentsSize().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which could match the mark by chance.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        run.drawContents(painter);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == markColour)
                return true;
    return false;
}
} // namespace

// The spelling mark behind a misspelt word is drawn only while the word's
// error is to be shown and the user shows spelling errors, and on a stage
// only while the environment is being designed.
class tst_SpellingMarkDrawn : public QObject
{
    Q_OBJECT

    QUndoStack m_stack;
    // The registry gets this member's address, so cleanup must withdraw it before the test object
    // goes.
    WTwoWordSpeller m_speller;
    bool m_showBefore = true;
    PellixGuiApp::ApplicationMode m_modeBefore = PellixGuiApp::UseMode;

private slots:
    void init()
    {
        if (!PellixGuiApp::exists())
            QSKIP("Needs the GUI application object.");
        QVERIFY(WUserEventManager::mgr());
        WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        m_showBefore = WUserEventManager::mgr()->settings().showSpellErrors();
        m_modeBefore = PellixGuiApp::app().applicationMode();
        WUserEventManager::mgr()->settings().setShowSpellErrors(true);
        WServiceRegistry::provide<WSpeller>(&m_speller);
    }
    void cleanup()
    {
        // Without the application object init saved nothing, so there is nothing to put back.
        if (!PellixGuiApp::exists())
            return;
        WServiceRegistry::withdraw<WSpeller>(&m_speller);
        WUserEventManager::mgr()->settings().setShowSpellErrors(m_showBefore);
        PellixGuiApp::app().setApplicationMode(m_modeBefore);
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
        m_stack.clear();
    }

    void markFollowsFlagsAndPlace_data()
    {
        QTest::addColumn<bool>("showError");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("design");
        QTest::addColumn<bool>("onStage");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("misspelt word in a document") << true << true << false << false << true;
        QTest::newRow("its error not to be shown") << false << true << false << false << false;
        QTest::newRow("spelling errors not shown") << true << false << false << false << false;
        // Differs from the first row only in the stage, and from the next row only in design mode,
        // so each condition is tested on its own.
        QTest::newRow("on a stage in use") << true << true << false << true << false;
        QTest::newRow("on a stage while designing") << true << true << true << true << true;
        QTest::newRow("document while designing") << true << true << true << false << true;
    }
    void markFollowsFlagsAndPlace()
    {
        QFETCH(bool, showError);
        QFETCH(bool, setting);
        QFETCH(bool, design);
        QFETCH(bool, onStage);
        QFETCH(bool, drawn);
        PellixGuiApp::app().setApplicationMode(design ? PellixGuiApp::DesignMode : PellixGuiApp::UseMode);
        std::unique_ptr<QWidget> holder;
        if (onStage)
            holder = std::make_unique<WStage>(nullptr, WBorderLayout::North);
        else
            holder = std::make_unique<QWidget>();
        // The holder is the parent and deletes the document, also when a failed check returns
        // early.
        auto* doc = new WSubdocument(holder.get(), nullptr, true);
        doc->placeCursor(0, 0);
        doc->processStringInput(QStringLiteral("the cta sat "));
        // Words count from 0: "the" is 0, "cta" is 1 and "sat" is 2.
        WPicword* word = doc->listParagraphs().first()->listPicwords().at(1);
        // Without a real error on the word, the rows that expect no mark would pass for the wrong
        // reason.
        QVERIFY(word->spellError());
        QVERIFY(!doc->listParagraphs().first()->listPicwords().at(0)->spellError());
        word->setShowError(showError);
        // Switched off only after the typing, so the row tests the drawing and not whether the
        // error was found.
        if (!setting)
            WUserEventManager::mgr()->settings().setShowSpellErrors(false);
        WText* run = word->listTexts().first();
        QVERIFY(run);
        QCOMPARE(drawnWithMark(*run), drawn);
        // A correct word never has the mark.
        QVERIFY(!drawnWithMark(*doc->listParagraphs().first()->listPicwords().at(0)->listTexts().first()));
        // The document goes with its holder when this function returns, before cleanup runs, so
        // the cursor is taken out of it here.
        WCursorManager::mgr()->clearCursor();
    }
};

PARLANCE_TEST(tst_SpellingMarkDrawn)
#include "tst_SpellingMarkDrawn.moc"
