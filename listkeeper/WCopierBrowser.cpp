#include "WCopierBrowser.h"

#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WCopierBrowser::WCopierBrowser(QWidget* parent) : WAbstractWordlistBrowser(parent)
{
    auto* copy = addButton(QStringLiteral("buttonUser1"), tr("Copy"), tr("Copies the selected entries to the left hand pane."));
    auto* copyAll = addButton(QStringLiteral("buttonUser6"), tr("Copy all"), tr("Copies every entry to the left hand pane."));
    // Entries are arranged in the wordlist being edited, not here.
    if (QPushButton* preference = findChild<QPushButton*>(QStringLiteral("buttonUser5")))
        preference->hide();
    connect(copy, &QPushButton::clicked, this, &WCopierBrowser::invokeUser1);
    connect(copyAll, &QPushButton::clicked, this, &WCopierBrowser::copyAllEntries);
    auto* row = new QHBoxLayout;
    controlColumn()->addLayout(row);
    auto* open = new QPushButton(tr("Open"), this);
    open->setObjectName(QStringLiteral("buttonOpen"));
    row->addWidget(open);
    connect(open, &QPushButton::clicked, this, &WAbstractWordlistBrowser::openWordlist);
}

void WCopierBrowser::invokeUser1()
{
    WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
    WAbstractWordlistBrowser* target = controller ? controller->wordlistControl() : nullptr;
    if (!target)
        return;
    QUuid source;
    const QList<WWordlistEntry> entries = currentSelectionList(source);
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
    controller->addEntriesToBrowser(target, entries, source);
    target->selectFirstEntry();
    controller->information(tr("Copy All Entries"),
                            tr("All entries have been copied from right hand pane to the left hand pane."));
}

#include "moc_WCopierBrowser.cpp"
