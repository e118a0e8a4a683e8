/*
 * Turns a wordlist pane into a source for copying: it gathers entries here and hands them to the
 * controller, which adds them to the wordlist control it names as target. The two copy actions
 * differ in the entries they gather and in that copying all also passes a follow-up step. Both do
 * nothing while there is no controller or no target.
 */
#include "WCopierBrowser.h"

#include <QPointer>

#include "WResourceBrowserControl.h"

#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WCopierBrowser::WCopierBrowser(QWidget* parent) : WAbstractWordlistBrowser(parent)
{
    // Entries are added, changed, removed and arranged in the wordlist being
    // edited on the left, never here: this pane only gives them, and its
    // wordlist is closed, never saved.
    for (int number : {3, 4, 5})
        userButton(number)->hide();
    QPushButton* copy = userButton(1);
    copy->setText(tr("< Copy"));
    copy->setToolTip(tr("Copies exactly from an open resource to the current resource."));
    copy->show();
    QPushButton* copyAll = userButton(2);
    // Drops the connections this button already has to this pane, so that a click runs
    // copyAllEntries() alone. It must stay before the connect below, which it would otherwise
    // undo.
    disconnect(copyAll, &QPushButton::clicked, this, nullptr);
    copyAll->setText(tr("< Copy All"));
    copyAll->setToolTip(tr("Copies all entries from an open resource to the current resource."));
    connect(copyAll, &QPushButton::clicked, this, &WCopierBrowser::copyAllEntries);
    browserControl()->saveButton()->hide();
    browserControl()->saveAsButton()->hide();
    browserControl()->newButton()->setText(tr("Close"));
}

void WCopierBrowser::invokeUser1()
{
    WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
    WAbstractWordlistBrowser* target = controller ? controller->wordlistControl() : nullptr;
    if (!target)
        return;
    QUuid source;
    const QList<WWordlistEntry> entries = currentSelectionList(source);
    // The same source id that went into gathering the entries goes along with them to the target.
    controller->addEntriesToBrowser(target, entries, source);
}

void WCopierBrowser::copyAllEntries()
{
    WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
    WAbstractWordlistBrowser* target = controller ? controller->wordlistControl() : nullptr;
    if (!target)
        return;
    QUuid source;
    const QList<WWordlistEntry> entries = allWordlistEntriesList(source);
    // The follow-up step may run after the target pane has been destroyed; the QPointer is null
    // then and the selection is skipped. The step does not hold this pane either, since tr() is
    // static.
    QPointer<WAbstractWordlistBrowser> copiedTo(target);
    controller->addEntriesToBrowser(target, entries, source, [controller, copiedTo] {
        if (copiedTo)
            copiedTo->selectFirstEntry();
        controller->information(tr("Copy All Entries"),
                                tr("All entries have been copied from right hand pane to the left hand pane."));
    });
}

QString WCopierBrowser::searchWindowTitle() const
{
    return tr("Wordlist Copier Search Results");
}

#include "moc_WCopierBrowser.cpp"
