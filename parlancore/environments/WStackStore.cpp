/*
 * Keeps the links between grids and trays in step with the stackables in an environment's stacks.
 * Link commands are registered under the id of their target; when a stackable or stack goes, the
 * base model is updated first and the links whose target can no longer be found are then deleted.
 * The store also makes pairs of forward and back links, writes the content of the back cell,
 * announces stackables that arrive as new rows, and returns each stack to the home page or its
 * first page.
 */
#include "WStackStore.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCommandBox.h"
#include "WDocumentCmlStore.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WLinkCommand.h"
#include "WMainWindowManager.h"
#include "WSubdocument.h"
#include "WTray.h"

#include <QApplication>
#include <QMessageBox>

WStackStore::WStackStore(QObject* parent) : WEnvironmentGridModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &WStackStore::checkRowsInserted);
}

WStackStore::~WStackStore() = default;

void WStackStore::registerGridLink(const WStackableId& target, QObject* linkCommand)
{
    if (!linkCommand)
        return;
    // Several links may share one target, so an entry is added beside the others and replaces none
    // of them.
    m_links.insert(target, linkCommand);
}

void WStackStore::unregisterGridLink(const WStackableId& target, QObject* linkCommand)
{
    auto it = m_links.find(target);
    // Entries with equal keys lie together, so the walk ends at the first other key. erase() hands
    // back the next entry; the erased iterator must not be stepped.
    while (it != m_links.end() && it.key() == target) {
        if (it.value().data() == linkCommand)
            it = m_links.erase(it);
        else
            ++it;
    }
}

QList<QPointer<QObject>> WStackStore::getLinksTo(const WStackableId& target) const
{
    QList<QPointer<QObject>> links;
    for (auto it = m_links.constFind(target); it != m_links.constEnd() && it.key() == target; ++it) {
        // The registry holds weak pointers; a command deleted without being unregistered shows up
        // as null and is left out.
        if (it.value())
            links.append(it.value());
    }
    return links;
}

bool WStackStore::validateStackableName(const QString& name, const WAbstractStackable* stackable, bool quiet) const
{
    // An empty name passes however often it is used, and so does the stackable's present name,
    // which the search would otherwise report as a clash with itself.
    if (name.isEmpty() || (stackable && name == stackable->displayName()) || !findStackableByName(name))
        return true;
    if (!quiet) {
        QWidget* parent = WMainWindowManager::mgr() ? WMainWindowManager::mgr()->mainWindow() : nullptr;
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        tr("The name you have chosen for this object is already in use. Please use another name. "),
                        QMessageBox::NoButton, parent);
        box.addButton(tr("&Cancel"), QMessageBox::RejectRole);
        box.exec();
    }
    return false;
}

void WStackStore::cleanLinkRegistry()
{
    // Targets and links are copied before anything is deleted, so a command that unregisters
    // itself on deletion does not disturb these loops.
    const QList<WStackableId> targets = m_links.uniqueKeys();
    for (const WStackableId& target : targets) {
        if (findStackableById(target))
            continue;
        const QList<QPointer<QObject>> links = m_links.values(target);
        for (const QPointer<QObject>& link : links) {
            if (!link)
                continue;
            // The stackable that holds the link is found through the link's parents, so it must be
            // looked up before the delete. damage() follows once the link is gone.
            WDrawable* holder = nullptr;
            for (QObject* p = link->parent(); p; p = p->parent()) {
                if ((holder = qobject_cast<WAbstractStackable*>(p)))
                    break;
            }
            delete link.data();
            if (holder)
                holder->damage();
        }
        // Clears what is left under this target, null entries included.
        m_links.remove(target);
    }
}

QList<WDrawable*> WStackStore::linksLeadingTo(const WStackableId& target) const
{
    QList<WDrawable*> links;
    // A null id would otherwise match commands that have no target set.
    if (target.isNull())
        return links;
    for (const QPointer<QObject>& link : getLinksTo(target))
        if (auto* command = qobject_cast<nsUserCommand::WLinkCommand*>(link.data()))
            links.append(command);
    // Links read back outside the environment (undo, paste) and only then
    // put into it were never registered: the cells themselves tell.
    if (QObject* environment = QObject::parent()) {
        const auto all = environment->findChildren<nsUserCommand::WLinkCommand*>();
        for (nsUserCommand::WLinkCommand* command : all)
            if (command->targetStackable() == target.uuid() && !links.contains(command))
                links.append(command);
    }
    return links;
}

namespace {
template <class T> T* enclosing(const QObject* object)
{
    // Starts at the parent, so the object itself is never the answer, even when it has the wanted
    // type.
    for (QObject* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (auto* found = qobject_cast<T*>(p))
            return found;
    return nullptr;
}

// The cell's actions become one link to the target.
void linkCell(WGridCell& cell, const WAbstractStackable& target)
{
    // A cell without a command box is made active to get one; if that gives none, its actions stay
    // as they are.
    WCommandBox* box = cell.commandBox() ? cell.commandBox() : cell.setActive();
    if (!box)
        return;
    box->clearCommands();
    box->addCommand(new nsUserCommand::WLinkCommand(target.stackableId().uuid(), box), -1);
}

void redecorate(const WDrawable* from, const WDrawable* to)
{
    WDrawableStack* first = enclosing<WDrawableStack>(from);
    WDrawableStack* second = enclosing<WDrawableStack>(to);
    if (first)
        WDrawableServices::current().redecorate(first);
    // Both ends may lie in the same stack, which is then redecorated only once.
    if (second && second != first)
        WDrawableServices::current().redecorate(second);
}
} // namespace

bool WStackStore::insertSimpleGridLink(WGridCell& fromCell, WGrid& toGrid)
{
    WGrid* fromGrid = enclosing<WGrid>(&fromCell);
    // The top left cell of the target grid becomes the way back, and its former actions are
    // replaced. Both ends are checked before anything changes, so a false result leaves both grids
    // as they were.
    auto* back = qobject_cast<WGridCell*>(toGrid.cellAt(0, 0));
    if (!fromGrid || !back)
        return false;
    linkCell(fromCell, toGrid);
    linkCell(*back, *fromGrid);
    setContentsForBackButton(qobject_cast<WSubdocument*>(back->subdocument()));
    redecorate(&fromCell, &toGrid);
    return true;
}

bool WStackStore::insertSimpleFrameLink(WGridCell& fromCell, WGridCell& toCell)
{
    // Unlike the grid link, the caller names the cell that leads back. Both cells must lie in
    // trays, or nothing is changed.
    WTray* fromTray = enclosing<WTray>(&fromCell);
    WTray* toTray = enclosing<WTray>(&toCell);
    if (!fromTray || !toTray)
        return false;
    linkCell(fromCell, *toTray);
    linkCell(toCell, *fromTray);
    setContentsForBackButton(qobject_cast<WSubdocument*>(toCell.subdocument()));
    redecorate(&fromCell, &toCell);
    return true;
}

void WStackStore::setContentsForBackButton(WSubdocument* subdocument)
{
    WDocumentCmlStore* store = subdocument ? subdocument->cmlStore() : nullptr;
    if (!store)
        return;
    store->initialiseEmptyCml();
    WCmlCC code;
    code.setConceptCode(QStringLiteral("40300010580000000"));
    // Looked up in the language the cell is written in: a code of no
    // language is looked for in no database and shows no picture.
    code.setLanguage(WCml::Language(store->language()));
    auto* word = new WCmlCMap;
    word->setText(tr("back"));
    word->concepts().append(code);
    WCmlCAlt alternative;
    alternative.elements().append(word);
    alternative.setPreferred(true);
    WCmlAltList list;
    list.alternatives().append(alternative);
    WCml document(store->cml());
    WCmlBodyElementList& body = document.body().elements();
    // Only the first paragraph is used. If there is none, or it has no sentence, the method leaves
    // the cell with what initialiseEmptyCml() made of it.
    auto* paragraph = body.isEmpty() ? nullptr : dynamic_cast<WCmlCP*>(body.at(0));
    if (!paragraph || paragraph->sentences().isEmpty())
        return;
    WCmlCS* sentence = paragraph->sentences().pointerAt(0);
    // The sentence's element list takes a pointer, so the list built on the stack is copied to the
    // heap before it goes in as the first element.
    auto* fresh = new WCmlAltList(list);
    fresh->regenIds(true);
    fresh->clearNodeHash();
    sentence->elements().insert(0, fresh);
    sentence->clearNodeHash();
    // The order matters: the store takes the changed document, the subdocument is brought in line
    // with it, and only then is the first paragraph symbolised, since that works on the store's
    // content.
    store->setCml(document);
    subdocument->syncWithStore();
    store->symboliseParagraph(store->rootIndex().getChild(0));
}

void WStackStore::handleStackableRemoved(WStackableId id, int index)
{
    // The base class goes first, because cleanLinkRegistry() treats a target as gone only when the
    // model no longer finds it. The signal goes last, so listeners meet a registry already
    // cleaned.
    WEnvironmentGridModel::handleStackableRemoved(id, index);
    cleanLinkRegistry();
    emit signalStackableDestroyed();
}

void WStackStore::stackDestroyed()
{
    // The same order as for a single stackable; here one pass of the registry covers the pages
    // that went with the stack.
    WEnvironmentGridModel::stackDestroyed();
    cleanLinkRegistry();
    emit signalStackDestroyed();
}

void WStackStore::checkRowsInserted(const QModelIndex& parentIndex, int startIndex, int)
{
    WStackableId id;
    // A row without a parent is a stack, announced through its first stackable; an empty stack
    // announces nothing. A row with a parent is a stackable itself. Only the first row of an
    // inserted range is looked at.
    if (!parentIndex.isValid()) {
        if (WDrawableStack* stack = stackAtRow(startIndex)) {
            const QList<QPointer<WAbstractStackable>> list = stack->stackables();
            if (!list.isEmpty() && list.first())
                id = list.first()->stackableId();
        }
    } else {
        id = stackableIdFromIndex(index(startIndex, 0, parentIndex));
    }
    if (!id.isNull())
        emit newStackable(id);
}

void WStackStore::resetStacks()
{
    WEnvironment* environment = qobject_cast<WEnvironment*>(QObject::parent());
    // Null when the environment names no home or the home is in no stack; each stack then goes to
    // its first page.
    WAbstractStackable* home =
        environment && environment->hasHomeStackable() ? findStackableById(environment->homeStackableId()) : nullptr;
    for (const QPointer<WDrawableStack>& stack : listStacks()) {
        if (!stack)
            continue;
        // Only the stack that holds the home page shows it; the others fall through to their first
        // stackable.
        if (home && stack->getDrawableById(home->stackableId())) {
            stack->setCurrentDrawable(home, true);
            continue;
        }
        const QList<QPointer<WAbstractStackable>> list = stack->stackables();
        if (!list.isEmpty() && list.first())
            stack->setCurrentDrawable(list.first(), true);
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WStackStore.cpp"
