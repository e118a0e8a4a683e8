/*
 * Runs the leading, tab and paragraph dialogs on a real three-paragraph document and checks that
 * what they preview can be taken back exactly. A dialog's changes go through the registered layout
 * actions, which note each call as text and then normally let the base class change the paragraph
 * and add an undo step. The tests judge the outcome from three sides: the layout() snapshot, the
 * list of recorded calls and the position of the undo stack. init() builds services, document and
 * actions afresh for each test, and cleanup() drops them in reverse order.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WBasicParagraphDialog.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WCmdSetVleading.h"
#include "WCmdNumberTabs.h"
#include "WLeadingDialog.h"
#include "WNumberOfTabs.h"
#include "WParagraph.h"
#include "WParagraphLayoutActions.h"
#include "WServiceRegistry.h"
#include "WSimpleTabPreviewWidget.h"
#include "WSubdocument.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The layout actions of a program without a user event manager (the
// commands are built on the cursor's paragraph), undone on the test's own
// stack; every call is recorded.
class WTestLayoutActions : public WParagraphLayoutActions
{
public:
    explicit WTestLayoutActions(QUndoStack& stack) : m_stack(stack)
    {
        // The dialogs are never handed this object; they reach it through the registry, so it must
        // exist before a dialog is built. The destructor withdraws it, which keeps the registry
        // from holding a dangling pointer.
        WServiceRegistry::provide<WParagraphLayoutActions>(this);
    }
    ~WTestLayoutActions() override { WServiceRegistry::withdraw<WParagraphLayoutActions>(this); }

    // note() returns true, so the base class call behind && is always reached. The call is noted
    // first and therefore appears in the list even if the base class then declines the change.
    bool setParagraphAlign(int a) override { return note("align", a) && WParagraphLayoutActions::setParagraphAlign(a); }
    bool setNumberOfTabs(int n, bool w) override
    {
        // With reportOnly set, the || stops before the base class: the caller hears "done", but
        // the paragraph and the undo stack stay as they were.
        return note("tabs", n, w) && (reportOnly || WParagraphLayoutActions::setNumberOfTabs(n, w));
    }
    bool setWrap(int w) override { return note("wrap", w) && WParagraphLayoutActions::setWrap(w); }
    bool setAlignGr(int a) override { return note("grAlign", a) && WParagraphLayoutActions::setAlignGr(a); }
    bool setParaIndent(int i) override { return note("indent", i) && WParagraphLayoutActions::setParaIndent(i); }
    bool toggleBullet() override { return note("bullet") && WParagraphLayoutActions::toggleBullet(); }
    bool setHleading(int l, bool w) override
    {
        return note("h", l, w) && (reportOnly || WParagraphLayoutActions::setHleading(l, w));
    }
    bool setVleading(int l, bool w) override
    {
        return note("v", l, w) && (reportOnly || WParagraphLayoutActions::setVleading(l, w));
    }
    // Noted and then always answered with false, so the spacing between paragraphs is never
    // changed here. Tests can see such a request only in the recorded calls.
    bool setIPleading(int l) override { return note("ip", l) && false; }
    int getMaxIndent() const override { return maxIndent; }
    void undo() override { m_stack.undo(); }

    QStringList calls;
    int maxIndent = 3;
    // Answers "done" without adding a step, as the user event manager does
    // when the paragraph has the value already.
    bool reportOnly = false;

private:
    // Turns a call into text the tests can compare: setHleading(4, false) becomes "h 4 0" and
    // toggleBullet() just "bullet". A negative argument counts as absent and is left out, so a
    // negative value passed by a dialog would not show either.
    bool note(const char* name, int a = -1, int b = -1)
    {
        QString call = QLatin1String(name);
        if (a >= 0)
            call += QLatin1Char(' ') + QString::number(a);
        if (b >= 0)
            call += QLatin1Char(' ') + QString::number(b);
        calls << call;
        return true;
    }
    // Only a reference: the stack belongs to the editor services, which must outlive this object.
    QUndoStack& m_stack;
};

} // namespace

// The paragraph, leading and tab dialogs over a document of three
// paragraphs, the cursor in the second.
class tst_ParagraphDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    std::unique_ptr<WTestLayoutActions> m_actions;

    // Gives null for an index outside the document, because value() returns a default pointer
    // there.
    WParagraph* paragraph(int i) const { return m_doc->listParagraphs().value(i); }
    // What the dialogs may change, paragraph by paragraph.
    QString layout() const
    {
        // One group of fields per paragraph, joined by '|', so that two snapshots can be compared
        // as a whole or split to look at one paragraph. A group reads like "a2 i1 t4 h3 v0 w0 g0
        // b0"; the picture and bullet test relies on w, g and b coming last.
        QStringList out;
        for (const WParagraph* p : m_doc->listParagraphs())
            out << QStringLiteral("a%1 i%2 t%3 h%4 v%5 w%6 g%7 b%8")
                       .arg(int(p->align()))
                       .arg(p->indent())
                       .arg(p->tabColumns())
                       .arg(p->horzLeadingFromBase())
                       .arg(p->vertLeadingFromBase())
                       .arg(int(p->wordWrap()))
                       .arg(int(p->graphicAlign()))
                       .arg(int(p->bullet()));
        return out.join(QLatin1Char('|'));
    }
    WCursorPosition cursor() const { return WCursorKeeper::current()->cursorPosition(); }

private slots:
    void init()
    {
        // The services come first because the actions created below keep a reference to their undo
        // stack.
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 2000, 600);
        m_doc->placeCursor(0, 0);
        // Each line break starts a new paragraph, which gives the indexes 0 to 2 used throughout.
        m_doc->processStringInput(QStringLiteral("one two\nthree four\nfive six"));
        // The cursor goes into the middle paragraph, so a change that spills over to either
        // neighbour can be noticed.
        m_doc->placeCursor(1, 2);
        // Steps left over from typing must go, since some tests compare the stack's index with a
        // fixed number.
        m_services->stack.clear();
        m_actions = std::make_unique<WTestLayoutActions>(m_services->stack);
    }
    void cleanup()
    {
        // The reverse of init(): the actions refer to the services' stack and so have to go before
        // it.
        m_actions.reset();
        m_doc.reset();
        m_services.reset();
    }

    // Preview twice then Cancel: every step the dialog added is undone and
    // nothing else; OK without a preview applies once.
    void leadingPreviewThenCancelRestores()
    {
        const QString before = layout();
        // This command changes nothing, so layout() could not tell if Cancel undid it as well. The
        // undo text and the index checked at the end can: one undo too many would leave the index
        // at 0.
        m_services->stack.push(new QUndoCommand(QStringLiteral("earlier step")));
        WLeadingDialog dialog(m_doc.get(), paragraph(1), cursor());
        QVERIFY(dialog.selectedParas()->isChecked());
        dialog.setHorzLeading(4);
        dialog.setVertLeading(5);
        dialog.apply();
        // The second preview sets the same values again, yet it counts as applied too, and Cancel
        // has to cover both.
        dialog.apply();
        QVERIFY(layout() != before);
        QCOMPARE(paragraph(1)->horzLeadingFromBase(), 4);
        QCOMPARE(paragraph(0)->horzLeadingFromBase(), paragraph(2)->horzLeadingFromBase());
        QCOMPARE(dialog.appliedCount(), 2);
        dialog.reject();
        QCOMPARE(layout(), before);
        QCOMPARE(m_services->stack.undoText(), QStringLiteral("earlier step"));
        QCOMPARE(m_services->stack.index(), 1);
        // Every apply also sends the paragraph spacing, at the value 1 this test never touched,
        // although the actions answer false to it.
        QCOMPARE(m_actions->calls.count(QStringLiteral("ip 1")), 2);
    }

    void leadingWholeDocumentAndOk()
    {
        WLeadingDialog dialog(m_doc.get(), paragraph(1), cursor());
        dialog.setVertLeading(3);
        dialog.allDocument()->setChecked(true);
        // The cursor wandered off while the dialog was open: the change
        // still starts at the paragraph the dialog was opened for.
        m_doc->placeCursor(2, 0);
        // Nothing was previewed, so accept() itself has to apply the change.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(paragraph(i)->vertLeadingFromBase(), 3);
        // The 3 is the line spacing and the 1 the whole-document flag. Being the first call, it
        // also shows that no word spacing was sent ahead of it.
        QCOMPARE(m_actions->calls.first(), QStringLiteral("v 3 1"));
        // The dialog has put the cursor back into paragraph 1, although it stood in paragraph 2
        // when OK came.
        QCOMPARE(cursor().paraIndex(), 1);
    }

    void tabsPreviewThenCancelAndLimits()
    {
        const QString before = layout();
        WNumberOfTabs dialog(m_doc.get(), paragraph(1), cursor());
        QCOMPARE(dialog.tabsSpinBox()->minimum(), 2);
        QCOMPARE(dialog.tabsSpinBox()->maximum(), 6);
        dialog.setNumberOfTabs(9);
        // A number above the maximum is clamped, here from 9 to 6, and not refused.
        QCOMPARE(dialog.tabsSpinBox()->value(), 6);
        dialog.setNumberOfTabs(3);
        dialog.apply();
        QCOMPARE(paragraph(1)->tabColumns(), 3);
        // The first preview reached only the cursor's paragraph and the second reaches all three,
        // so a single Cancel has to undo two different scopes.
        dialog.allDocument()->setChecked(true);
        dialog.apply();
        QCOMPARE(paragraph(0)->tabColumns(), 3);
        QCOMPARE(dialog.appliedCount(), 2);
        dialog.reject();
        QCOMPARE(layout(), before);
    }

    // A change made before the dialog opened survives Cancel, even when
    // the actions answer "done" for changes that added no step.
    void cancelKeepsEarlierChanges_data()
    {
        QTest::addColumn<bool>("leading");
        QTest::addColumn<bool>("reportOnly");
        QTest::newRow("leading") << true << false;
        QTest::newRow("leading, nothing added") << true << true;
        QTest::newRow("tabs") << false << false;
        QTest::newRow("tabs, nothing added") << false << true;
    }
    void cancelKeepsEarlierChanges()
    {
        QFETCH(bool, leading);
        QFETCH(bool, reportOnly);
        // Pushed straight onto the stack, past the recording actions, so these two steps belong to
        // no dialog. They leave the values 4 and 5 that Cancel must preserve.
        m_services->stack.push(new nsCmdSubdocument::WCmdSetVleading(paragraph(1), 4));
        m_services->stack.push(new nsCmdSubdocument::WCmdNumberTabs(paragraph(1), 5, false));
        const QString before = layout();
        // In this mode two applies answer "done" but the stack's index stays at 2. A dialog that
        // undid one step per answer would take back exactly the two earlier steps.
        m_actions->reportOnly = reportOnly;
        if (leading) {
            WLeadingDialog dialog(m_doc.get(), paragraph(1), cursor());
            dialog.setVertLeading(2);
            dialog.apply();
            dialog.apply();
            dialog.reject();
        } else {
            WNumberOfTabs dialog(m_doc.get(), paragraph(1), cursor());
            dialog.setNumberOfTabs(3);
            dialog.apply();
            dialog.apply();
            dialog.reject();
        }
        QCOMPARE(layout(), before);
        QCOMPARE(paragraph(1)->vertLeadingFromBase(), 4);
        QCOMPARE(paragraph(1)->tabColumns(), 5);
        // Both earlier steps are still there to undo.
        QCOMPARE(m_services->stack.index(), 2);
        // The tab step was pushed last and is undone first; the leading of 4 goes only with the
        // second undo, so the check comes after both.
        m_services->stack.undo();
        m_services->stack.undo();
        QVERIFY(paragraph(1)->vertLeadingFromBase() != 4);
    }

    // The paragraph dialog works live inside one macro: Cancel takes every
    // change back in one step, OK keeps them as one step.
    void paragraphDialogCancelIsOneStep_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }
    void paragraphDialogCancelIsOneStep()
    {
        QFETCH(bool, ok);
        const QString before = layout();
        const int steps = m_services->stack.count();
        {
            // The inner block destroys the dialog before the stack is examined, so the count is
            // taken once the dialog has completely finished.
            WBasicParagraphDialog dialog;
            dialog.rightAlignButton->click();
            dialog.indentMoreButton->click();
            dialog.wordSpacingSpinner->setValue(3);
            // The index into tabsButton is the number of columns it sets: button 4 gives
            // tabColumns() 4.
            dialog.tabsButton[4]->click();
            QCOMPARE(int(paragraph(1)->align()), 2);
            QCOMPARE(paragraph(1)->indent(), 1);
            QCOMPARE(paragraph(1)->tabColumns(), 4);
            QCOMPARE(paragraph(1)->horzLeadingFromBase(), 3);
            if (ok)
                dialog.okButton->click();
            else
                dialog.cancelButton->click();
        }
        if (ok) {
            // Four separate changes add up to one step, and the single undo below must bring back
            // the whole earlier layout.
            QCOMPARE(m_services->stack.count(), steps + 1);
            QVERIFY(layout() != before);
            m_services->stack.undo();
        }
        QCOMPARE(layout(), before);
    }

    void paragraphDialogWrapRules()
    {
        WBasicParagraphDialog dialog;
        QVERIFY(dialog.leftWrapButton->isChecked());
        QVERIFY(dialog.leftGrAlignButton->isChecked());
        // The picture sits on the left: text cannot wrap to its left.
        dialog.rightWrapButton->click();
        QVERIFY(dialog.rightWrapButton->isChecked());
        dialog.leftWrapButton->click();
        QVERIFY(!dialog.leftWrapButton->isChecked());
        QVERIFY(dialog.rightWrapButton->isChecked());
        // Moving the picture right while text wraps right moves the text left.
        dialog.rightGrAlignButton->click();
        QVERIFY(dialog.leftWrapButton->isChecked());
        // One click leads to two calls, and their order counts: first the text wraps left (0),
        // then the picture goes right (2). Only the last two entries are compared, since the
        // earlier clicks were recorded as well.
        QCOMPARE(m_actions->calls.mid(m_actions->calls.size() - 2),
                 QStringList({QStringLiteral("wrap 0"), QStringLiteral("grAlign 2")}));
        // The buttons' state is what the paragraph now holds.
        QCOMPARE(int(paragraph(1)->wordWrap()), 0);
        QCOMPARE(int(paragraph(1)->graphicAlign()), 2);
        dialog.cancelButton->click();
    }

    // Text wrap, picture alignment and bullet change the cursor's paragraph
    // alone; OK keeps the change as one step that undo takes back whole.
    void paragraphDialogPictureAndBullet_data()
    {
        // The second column is the tail of the paragraph's layout() group. Starting from "w0 g0
        // b0", each row changes just one of the three fields.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("changed");
        QTest::newRow("wrap right") << "rightWrapButton"
                                    << "w1 g0 b0";
        QTest::newRow("picture centre") << "centreGrAlignButton"
                                        << "w0 g1 b0";
        QTest::newRow("bullet on") << "bulletOnButton"
                                   << "w0 g0 b1";
    }
    void paragraphDialogPictureAndBullet()
    {
        QFETCH(QString, button);
        QFETCH(QString, changed);
        const QString before = layout();
        const int steps = m_services->stack.count();
        {
            WBasicParagraphDialog dialog;
            QAbstractButton* pressed = dialog.findChild<QAbstractButton*>(button);
            QVERIFY(pressed);
            pressed->click();
            const QStringList now = layout().split(QLatin1Char('|'));
            const QStringList was = before.split(QLatin1Char('|'));
            // Both neighbours must be untouched while the change is still live, before OK is
            // pressed.
            QCOMPARE(now.at(0), was.at(0));
            QCOMPARE(now.at(2), was.at(2));
            QVERIFY2(now.at(1).endsWith(changed), qPrintable(now.at(1)));
            dialog.okButton->click();
        }
        QCOMPARE(m_services->stack.count(), steps + 1);
        m_services->stack.undo();
        QCOMPARE(layout(), before);
        // The step has to work in both directions: redo brings the same change back without the
        // dialog.
        m_services->stack.redo();
        QVERIFY(layout().split(QLatin1Char('|')).at(1).endsWith(changed));
    }

    void paragraphDialogIndentBounds()
    {
        // Set before the dialog is built, so the bound already holds when the dialog first sets up
        // its buttons.
        m_actions->maxIndent = 2;
        WBasicParagraphDialog dialog;
        QCOMPARE(dialog.indentEdit->text(), QStringLiteral("0"));
        QVERIFY(!dialog.indentLessButton->isEnabled());
        dialog.indentMoreButton->click();
        dialog.indentMoreButton->click();
        QCOMPARE(dialog.indentEdit->text(), QStringLiteral("2"));
        // Two clicks reach the bound of 2, where the button turns itself off; the other button
        // does the same at 0.
        QVERIFY(!dialog.indentMoreButton->isEnabled());
        dialog.changeIndent(); // no sender: no step beyond the bound
        QCOMPARE(dialog.indentEdit->text(), QStringLiteral("2"));
        dialog.indentLessButton->click();
        dialog.indentLessButton->click();
        QCOMPARE(dialog.indentEdit->text(), QStringLiteral("0"));
        QVERIFY(!dialog.indentLessButton->isEnabled());
        dialog.cancelButton->click();
    }

    void paragraphDialogLeadingForWholeDocument()
    {
        WBasicParagraphDialog dialog;
        // Cleared after construction, so that calls made while the dialog opened cannot mix with
        // those the combo box causes.
        m_actions->calls.clear();
        // Entry 1 stands for the whole document. Choosing it sends all three spacings at once,
        // although none of the values changed, and word and line spacing carry the flag 1.
        dialog.applyLeadingCombo->setCurrentIndex(1);
        const QStringList expected{QStringLiteral("h %1 1").arg(dialog.wordSpacingSpinner->value()),
                                   QStringLiteral("v %1 1").arg(dialog.lineSpinner->value()),
                                   QStringLiteral("ip %1").arg(dialog.paraSpacingSpinner->value())};
        QCOMPARE(m_actions->calls, expected);
        // The space between paragraphs is for the subdocument; word and line
        // spacing now reach every paragraph.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(paragraph(i)->horzLeadingFromBase(), dialog.wordSpacingSpinner->value());
        m_actions->calls.clear();
        // Switching the tabs' "apply to" reapplies everything, tabs for the
        // whole document.
        dialog.applyTabsCombo->setCurrentIndex(1);
        // The filter keeps only the tab calls, so whatever else the reapplying sends does not
        // matter here.
        QCOMPARE(m_actions->calls.filter(QStringLiteral("tabs ")),
                 QStringList({QStringLiteral("tabs %1 1").arg(paragraph(1)->tabColumns())}));
        // Two rounds of calls still count as one, because the dialog gathers its live changes in a
        // single macro.
        QCOMPARE(dialog.appliedCount(), 1);
        dialog.cancelButton->click();
    }

    void tabPreviewGeometry()
    {
        WSimpleTabPreviewWidget preview;
        preview.resize(232, 132);
        QVERIFY(preview.tabPositions().isEmpty());
        preview.setNumberOfTabs(3);
        // Of the width of 232, a margin of 16 on each side leaves 200. Three tabs divide that into
        // four parts of 50, so the marks stand at 66, 116 and 166.
        QCOMPARE(preview.tabPositions(), QList<int>({16 + 50, 16 + 100, 16 + 150}));
        preview.setParagraphLines(0);
        // grab() paints the widget without showing it, so the preview has to cope with having no
        // text lines to draw.
        QVERIFY(!preview.grab().isNull());
    }
};

PARLANCE_TEST(tst_ParagraphDialogs)
#include "tst_ParagraphDialogs.moc"
