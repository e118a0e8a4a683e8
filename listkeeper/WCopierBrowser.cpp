#include "WCopierBrowser.h"

#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WCopierBrowser::WCopierBrowser(QWidget* parent) : WAbstractWordlistBrowser(parent)
{
    // Entries are added, changed, removed and arranged in the wordlist being
    // edited on the left, never here: this pane only gives them.
    for (const char* name : {"buttonUser3", "buttonUser4", "buttonUser5"})
        if (QPushButton* button = findChild<QPushButton*>(QLatin1String(name)))
            button->hide();
    auto* copy = addButton(QStringLiteral("buttonUser1"), tr("< Copy"),
                           tr("Copies exactly from an open resource to the current resource."));
    buttonColumn()->removeWidget(copy);
    buttonColumn()->insertWidget(0, copy);
    QPushButton* copyAll = findChild<QPushButton*>(QStringLiteral("buttonUser2"));
    disconnect(copyAll, &QPushButton::clicked, this, nullptr);
    copyAll->setText(tr("< Copy All"));
    copyAll->setToolTip(tr("Copies all entries from an open resource to the current resource."));
    connect(copy, &QPushButton::clicked, this, &WCopierBrowser::invokeUser1);
    connect(copyAll, &QPushButton::clicked, this, &WCopierBrowser::copyAllEntries);
    auto* row = new QHBoxLayout;
    controlColumn()->addLayout(row);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("buttonNew"));
    row->addWidget(close);
    connect(close, &QPushButton::clicked, this, &WAbstractWordlistBrowser::newWordlistPromptSaveChanges);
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

QString WCopierBrowser::searchWindowTitle() const
{
    return tr("Wordlist Copier Search Results");
}

#include "moc_WCopierBrowser.cpp"
