#include "WEnvironmentFiles.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"

#include "WAbstractStackable.h"
#include "WCmdAddUserCommandToCell.h"
#include "WCmdChangeLinkTarget.h"
#include "WCommandBox.h"
#include "WLinkCommand.h"
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WDesktopWidget.h"
#include "WDrawableServices.h"
#include "WEnvironment.h"
#include "WEnvironmentWindow.h"
#include "WEnvironmentSerializerThread.h"
#include "WEnvironmentXmlSerializer.h"
#include "WFastEnvironmentCopy.h"
#include "WLegacyEnvironmentLoader.h"
#include "WDesktop.h"
#include "WDocumentCmlStore.h"
#include "WDocumentSynchroniser.h"
#include "WUnstableDocumentGuard.h"
#include "WLocalWordlistStore.h"
#include "WPage.h"
#include "WStackStore.h"
#include "WPageMaker.h"
#include "WSubdocument.h"
#include "WParagraph.h"
#include "WXmlDepthGuard.h"
#include "WXmlSerializer.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

#include <QSet>
#include <QDomElement>
#include <QFileInfo>
#include <QTextStream>
#include <QMdiArea>
#include <QUndoStack>
#include <QThread>

namespace {
// The section that held the text in files of earlier builds, beside the
// desktop, and in it the text region's own items.
const QString textBodyNode = QStringLiteral("TextBody");
const QString regionDataNode = QStringLiteral("regionData");

// The text of the document: the master text region of the desktop.
WSubdocument* textBody(WEnvironment* environment)
{
    WDesktopWidget* document = environment ? environment->documentWidget() : nullptr;
    if (!document || !document->desktop())
        return nullptr;
    const QList<WSubdocument*> regions = document->desktop()->findChildren<WSubdocument*>();
    for (WSubdocument* region : regions) {
        if (region->isMaster())
            return region;
    }
    return nullptr;
}

// The guard of the document's text saves a recovery copy beside the file
// the user knows: the document's own, else the environment's.
void tellUnstableGuard(WEnvironment* environment)
{
    WSubdocument* body = textBody(environment);
    WDocumentSynchroniser* synchroniser = body ? body->synchroniser() : nullptr;
    WUnstableDocumentGuard* guard = synchroniser ? synchroniser->unstableGuard() : nullptr;
    if (!guard)
        return;
    WDesktopWidget* document = environment->documentWidget();
    QString file = document ? document->currentFilename() : QString();
    if (file.isEmpty())
        if (WEnvironmentWindow* window = environment->parentWindow())
            file = window->currentFilename();
    guard->setDocumentFile(file);
}
} // namespace

WEnvironmentFiles::WEnvironmentFiles() = default;
WEnvironmentFiles::~WEnvironmentFiles() = default;

WSubdocument* WEnvironmentFiles::ensureTextBody(WEnvironment* environment)
{
    if (WSubdocument* existing = textBody(environment))
        return existing;
    WDesktopWidget* document = environment ? environment->documentWidget() : nullptr;
    WDesktop* desktop = document ? document->desktop() : nullptr;
    WPage* page = desktop ? desktop->page(0) : nullptr;
    if (!page)
        return nullptr;
    // The document's text flows inside the first page's margins.
    auto* body = new WSubdocument(page, nullptr, true);
    body->setGeometry(page->marginRect());
    // The text runs on to the pages after it, made as it grows.
    new WPageMaker(desktop, body);
    return body;
}

WEnvironment* WEnvironmentFiles::create(bool documentOnly, QMdiArea& area)
{
    auto* environment = new WEnvironment(documentOnly);
    ensureTextBody(environment);
    auto* window = new WEnvironmentWindow(*environment, &area);
    environment->setCurrent();
    window->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(window);
    return environment;
}

WEnvironment* WEnvironmentFiles::environmentOf(QMdiSubWindow* window) const
{
    if (auto* environmentWindow = qobject_cast<WEnvironmentWindow*>(window))
        return environmentWindow->environment();
    return window ? qobject_cast<WEnvironment*>(window->widget()) : nullptr;
}

QMdiSubWindow* WEnvironmentFiles::windowOf(WEnvironment* environment) const
{
    return environment ? environment->parentWindow() : nullptr;
}

void WEnvironmentFiles::activate(WEnvironment* environment)
{
    if (!environment)
        return;
    environment->setCurrent();
    // The one text cursor goes with the active window: the environment that
    // had it keeps its place, and typing goes on where this one was left.
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    WEnvironment* holder = cursor.isValid() ? WEnvironment::owner(cursor.paragraph()) : nullptr;
    if (holder == environment)
        return;
    if (holder)
        holder->storeCursor();
    environment->restoreCursor();
}

bool WEnvironmentFiles::isDocumentOnly(WEnvironment* environment) const
{
    return environment && environment->isDocumentOnly();
}

bool WEnvironmentFiles::hasStages(WEnvironment* environment) const
{
    return environment && !environment->stagePositions().isEmpty();
}

void WEnvironmentFiles::addStage(WEnvironment* environment, int position)
{
    if (environment && position > WBorderLayout::Center && position <= WBorderLayout::North)
        environment->addStageWidget(WBorderLayout::Position(position));
}

QString WEnvironmentFiles::environmentFilename(WEnvironment* environment) const
{
    WEnvironmentWindow* window = environment ? environment->parentWindow() : nullptr;
    return window ? window->currentFilename() : QString();
}

QString WEnvironmentFiles::documentFilename(WEnvironment* environment) const
{
    WDesktopWidget* document = environment ? environment->documentWidget() : nullptr;
    return document ? document->currentFilename() : QString();
}

void WEnvironmentFiles::setEnvironmentFilename(WEnvironment* environment, const QString& file)
{
    if (WEnvironmentWindow* window = environment ? environment->parentWindow() : nullptr)
        window->setCurrentFilename(file);
    tellUnstableGuard(environment);
}

void WEnvironmentFiles::setDocumentFilename(WEnvironment* environment, const QString& file)
{
    if (WDesktopWidget* document = environment ? environment->documentWidget() : nullptr)
        document->setCurrentFilename(file);
    if (WEnvironmentWindow* window = environment ? environment->parentWindow() : nullptr)
        window->setWindowTitle();
    tellUnstableGuard(environment);
}

void WEnvironmentFiles::setEnvironmentSaved(WEnvironment* environment)
{
    if (WEnvironmentWindow* window = environment ? environment->parentWindow() : nullptr)
        window->setEnvironmentChanged(false);
}

void WEnvironmentFiles::setDocumentSaved(WEnvironment* environment)
{
    if (!environment)
        return;
    // What is on disk now is the clean state the undo history measures
    // later changes against.
    if (QUndoStack* undo = environment->undoStack())
        undo->setClean();
    if (WEnvironmentWindow* window = environment->parentWindow())
        window->setDocumentChanged(false);
}

void WEnvironmentFiles::markUnsaved(WEnvironment* environment)
{
    if (!environment)
        return;
    // No later undo or redo brings the history back to a state that is on
    // disk: the window stays marked until the user saves.
    if (QUndoStack* undo = environment->undoStack())
        undo->resetClean();
    if (WEnvironmentWindow* window = environment->parentWindow()) {
        if (WDrawableServices::current().designMode())
            window->setEnvironmentChanged(true);
        else
            window->setDocumentChanged(true);
    }
}

void WEnvironmentFiles::newDocument(WEnvironment* environment, bool clearUndo)
{
    WDesktopWidget* document = environment ? environment->documentWidget() : nullptr;
    if (!document)
        return;
    document->createDesktop();
    ensureTextBody(environment);
    emit environment->setZoom();
    cursorToStart(environment);
    if (clearUndo)
        environment->clearUndoStack();
    // A new, empty document has nothing to lose.
    if (WEnvironmentWindow* window = environment->parentWindow())
        window->setDocumentChanged(false);
}

void WEnvironmentFiles::cursorToStart(WEnvironment* environment)
{
    if (WDesktopWidget* document = environment ? environment->documentWidget() : nullptr)
        document->cursorToStart();
    if (WSubdocument* body = ensureTextBody(environment))
        body->placeCursor(0, 0);
}

QString WEnvironmentFiles::olderTextSectionName()
{
    return textBodyNode;
}

WDocumentCmlStore* WEnvironmentFiles::textStore(WEnvironment* environment)
{
    WSubdocument* body = textBody(environment);
    return body ? body->cmlStore() : nullptr;
}

void WEnvironmentFiles::saveTextBody(WEnvironment& environment, WDocumentXmlSerializer& s)
{
    // A live document's text region is saved with its desktop. An auto-save
    // copy carries the text as it was when it was made (its own desktop has
    // no text region, and it is written off the GUI thread).
    if (const auto* copy = qobject_cast<const WFastEnvironmentCopy*>(&environment))
        copy->saveText(s);
}

namespace {
// Where a paragraph's picture names the file still to go into the archive.
const QString pendingFileAttribute = QStringLiteral("fileToArchive");

// Writes the text region as the archive holds it but for two things left
// for later: each picture whose file travels inside the archive names the
// file by its path, and the words are left out.
class RegionWithoutWords : public WXmlSerializer
{
public:
    bool addBinary(const QString& key, const QString& filePath) override
    {
        const QFileInfo file(filePath);
        if (!file.isFile())
            return false;
        addDataItem(key, QString()).setAttribute(pendingFileAttribute, file.absoluteFilePath());
        return true;
    }
    bool addXmlChildren(QDomElement&, const QByteArray&) override { return true; }
};

QByteArray childrenXml(const QDomElement& parent, const QString& name)
{
    QByteArray out;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name)) {
        QString text;
        QTextStream stream(&text);
        e.save(stream, -1);
        out += text.toUtf8();
    }
    return out;
}

// The text region's element under the desktop's in the archive; null when
// the file has none.
QDomElement regionElement(WDocumentXmlSerializer& s)
{
    const QString drawable = WXmlSerializer::drawableNodeName();
    const QDomElement desktop =
        s.rootNode().firstChildElement(QStringLiteral("DocData")).firstChildElement(drawable);
    for (QDomElement e = desktop.firstChildElement(drawable); !e.isNull(); e = e.nextSiblingElement(drawable))
        if (e.attribute(QStringLiteral("type")) == QLatin1String(WSubdocument::staticMetaObject.className()))
            return e;
    return QDomElement();
}
} // namespace

QByteArray WEnvironmentFiles::regionXmlWithoutWords(const WSubdocument& body)
{
    RegionWithoutWords scratch;
    body.serialize(scratch);
    return childrenXml(scratch.currentNode(), WXmlSerializer::drawableNodeName());
}

void WEnvironmentFiles::addRegion(const QByteArray& regionXml, const QByteArray& words, WDocumentXmlSerializer& archive)
{
    QDomDocument parsed;
    if (regionXml.isEmpty() || !WXmlDepthGuard::setContent(parsed, regionXml))
        return;
    QDomElement region = parsed.documentElement();
    // Each picture file goes into the archive, named there by its entry as
    // the pictures on the pages are; a picture whose file has gone since is
    // left out.
    QList<QDomElement> pending;
    const QDomNodeList items = parsed.elementsByTagName(QStringLiteral("BinaryFile"));
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).toElement().hasAttribute(pendingFileAttribute))
            pending.append(items.at(i).toElement());
    for (QDomElement item : std::as_const(pending)) {
        const QString file = item.attribute(pendingFileAttribute);
        item.removeAttribute(pendingFileAttribute);
        if (archive.setBinaryItem(item, file))
            continue;
        QDomNode picture = item;
        while (!picture.isNull() && picture.nodeName() != WXmlSerializer::drawableNodeName())
            picture = picture.parentNode();
        if (!picture.isNull() && picture != region)
            picture.parentNode().removeChild(picture);
    }
    const QString drawable = WXmlSerializer::drawableNodeName();
    QDomElement desktop =
        archive.rootNode().firstChildElement(QStringLiteral("DocData")).firstChildElement(drawable);
    if (desktop.isNull())
        return;
    QDomElement placed = archive.document().importNode(region, true).toElement();
    desktop.appendChild(placed);
    QDomElement cml = placed.firstChildElement(QStringLiteral("cmlData"));
    if (cml.isNull())
        cml = placed.insertBefore(archive.document().createElement(QStringLiteral("cmlData")),
                                  placed.firstChildElement(QStringLiteral("paraData")))
                  .toElement();
    while (!cml.firstChild().isNull())
        cml.removeChild(cml.firstChild());
    archive.addXmlChildren(cml, words);
}

int WEnvironmentFiles::updateWordlistEntries(WEnvironment* environment, const QHash<QUuid, QUuid>& moves)
{
    if (!environment || moves.isEmpty())
        return 0;
    // The views of one document share its store, which is changed once.
    int changed = 0;
    QSet<WDocumentCmlStore*> done;
    for (WAbstractSubdocument* region : environment->getSubdocuments(true)) {
        auto* text = qobject_cast<WSubdocument*>(region);
        WDocumentCmlStore* store = text ? text->cmlStore() : nullptr;
        if (!store || !store->hasDocument() || done.contains(store))
            continue;
        done.insert(store);
        changed += store->updateWordlistEntries(moves);
    }
    return changed;
}

void WEnvironmentFiles::resymboliseText(WEnvironment* environment)
{
    WSubdocument* body = textBody(environment);
    WDocumentCmlStore* store = body ? body->cmlStore() : nullptr;
    if (!store || !store->hasDocument())
        return;
    for (int p = 0; p < store->cml().body().elements().size(); ++p)
        store->symboliseParagraph(store->rootIndex().getChild(p));
}

namespace {
// The document records the symbol set its symbols were found in: the one
// the user writes with (a document brought into a window written with
// another set has its words looked up again).
void recordSymbolSet(WEnvironment& environment)
{
    WDesktopWidget* document = environment.documentWidget();
    WUserEventManager* events = WUserEventManager::mgr();
    if (document && document->desktop() && events)
        document->desktop()->setSymset(WConcept::symsetToString(events->settings().symbolSet()));
}

// Fills a serializer with what an archive of the environment holds: its
// document and wordlists, and its stages unless only the document goes.
void fillArchive(WEnvironment& environment, WEnvironmentXmlSerializer& s, const QString& module, bool withStages)
{
    recordSymbolSet(environment);
    s.beginSave(module, QString());
    environment.saveDocument(s);
    WEnvironmentFiles::saveTextBody(environment, s);
    environment.saveWordlistData(s, {}, false);
    if (withStages)
        environment.saveStages(s);
    // The environment's own wordlist lives only as long as the window; the
    // file names it by the fixed custom identifier, which a load maps to
    // the new window's own list (as the auto-save does).
    s.restoreCustomWordlistUuids(environment.wordlistStore().evanescentWordlistId());
}
} // namespace

bool WEnvironmentFiles::saveDocument(WEnvironment* environment, const QString& file, const QString& module,
                                     QString& error)
{
    if (!environment) {
        error = QStringLiteral("No document to save");
        return false;
    }
    WEnvironmentXmlSerializer s;
    fillArchive(*environment, s, module, false);
    if (!s.saveFile(file)) {
        error = s.errorString();
        return false;
    }
    return true;
}

bool WEnvironmentFiles::saveEnvironment(WEnvironment* environment, const QString& file, const QString& module,
                                        QString& error)
{
    if (!environment) {
        error = QStringLiteral("No environment to save");
        return false;
    }
    WEnvironmentXmlSerializer s;
    fillArchive(*environment, s, module, true);
    if (!s.saveFile(file)) {
        error = s.errorString();
        return false;
    }
    return true;
}

bool WEnvironmentFiles::loadDocument(WEnvironment* environment, const QString& file, QString& error)
{
    if (!environment) {
        error = QStringLiteral("No window to load into");
        return false;
    }
    WEnvironmentXmlSerializer s;
    QString title;
    QString version;
    if (!s.beginLoad(file, title, version)) {
        error = s.errorString();
        return false;
    }
    QStringList warnings;
    environment->loadWordlistData(s, &warnings);
    bool loaded = environment->loadDocument(s);
    if (loaded)
        loaded = loadTextBody(environment, s, error);
    else
        error = s.errorString().isEmpty() ? QStringLiteral("The file holds no document") : s.errorString();
    s.endLoad();
    if (loaded) {
        environment->clearUndoStack();
        // Words found through a wordlist this computer lacks are looked up
        // again in what is installed; the warnings say what is missing.
        if (s.missingWordlists())
            resymboliseText(environment);
        error = warnings.join(QLatin1Char('\n'));
    }
    return loaded;
}

WEnvironment* WEnvironmentFiles::loadEnvironment(const QString& file, QMdiArea& area, QString& error)
{
    // Wordlists, then stages, then the document with its text; nothing is
    // shown unless every step succeeds.
    WLegacyEnvironmentLoader loader(file);
    QStringList messages;
    WEnvironment* environment = loader.loadData(messages);
    error = messages.join(QLatin1Char('\n'));
    if (!environment) {
        if (error.isEmpty())
            error = QStringLiteral("The file holds no environment");
        return nullptr;
    }
    auto* window = new WEnvironmentWindow(*environment, &area);
    environment->setCurrent();
    window->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(window);
    environment->clearUndoStack();
    return environment;
}

bool WEnvironmentFiles::loadTextBody(WEnvironment* environment, WDocumentXmlSerializer& s, QString& error)
{
    WSubdocument* body = ensureTextBody(environment);
    if (!body) {
        error = QStringLiteral("The document has no page for its text");
        return false;
    }
    const QDomElement node = s.currentNode();
    const QDomElement region = regionElement(s);
    if (!region.isNull()) {
        // The region reads its own items, words and paragraphs. Its place,
        // size and flags are the page's: the region fills the page's
        // margins whatever the file says.
        s.setCurrentNode(region);
        const QRect place = body->geometry();
        QUuid id;
        if (s.loadDataItem(QStringLiteral("id"), id))
            body->takeSavedIdentifier(id);
        body->loadData(s);
        s.setCurrentNode(region);
        // A region saved without words (its store held no document) opens
        // empty, as a file without text does.
        const QDomElement words = region.firstChildElement(QStringLiteral("cmlData"));
        const bool none = words.isNull() || (words.firstChildElement().isNull() && s.keptXml(words).isEmpty());
        const bool read = none || body->loadChildren(s);
        s.setCurrentNode(node);
        if (!read) {
            error = QStringLiteral("The text of the document is damaged");
            return false;
        }
        body->finalizeLoad();
        if (body->geometry() != place)
            body->setGeometry(place);
        return true;
    }
    return loadOlderTextSection(*body, s, error);
}

bool WEnvironmentFiles::loadOlderTextSection(WSubdocument& body, WDocumentXmlSerializer& s, QString& error)
{
    // Earlier builds kept the text in a section of its own beside the
    // desktop: read straight from its XML when the serializer kept it apart
    // (see WEnvironmentXmlSerializer), else from the DOM.
    const QByteArray section = s.sectionXml(textBodyNode);
    const QDomElement text = s.rootNode().firstChildElement(textBodyNode);
    // A document saved without text opens empty.
    if (section.isEmpty() && text.isNull())
        return true;
    QDomElement others = s.document().createElement(textBodyNode);
    if (!(section.isEmpty() ? body.cmlStore()->fromXml(text) : body.cmlStore()->fromSectionXml(section, &others))) {
        error = QStringLiteral("The text of the document is damaged");
        return false;
    }
    body.syncWithStore();
    // Each paragraph takes its settings, in order; paragraphs a file gives
    // none (one written before they were kept) keep the defaults.
    const QDomElement settings = section.isEmpty() ? text : others;
    const QDomElement node = s.currentNode();
    const QList<WParagraph*> paragraphs = body.listParagraphs();
    int i = 0;
    for (QDomElement e = settings.firstChildElement(QStringLiteral("paraData")); !e.isNull() && i < paragraphs.size();
         e = e.nextSiblingElement(QStringLiteral("paraData")), ++i) {
        WParagraph* paragraph = paragraphs.at(i);
        if (!paragraph)
            continue;
        // A paragraph reads the "paraData" under the serializer's node.
        QDomElement holder = s.document().createElement(QStringLiteral("paragraph"));
        holder.appendChild(e.cloneNode(true));
        s.setCurrentNode(holder);
        paragraph->loadData(s);
    }
    // The region's own items the page does not work out itself: the space
    // between paragraphs and the drop-in picture size (files written before
    // they were kept have none and keep the defaults).
    const QDomElement region = settings.firstChildElement(regionDataNode);
    if (!region.isNull()) {
        s.setCurrentNode(region);
        int value = 0;
        if (s.loadDataItem(QStringLiteral("LeadingIP"), value))
            body.setIPLeadingDirect(value);
        if (s.loadDataItem(QStringLiteral("DropGrSz"), value) && value > 0)
            body.setDropInGrSize(value);
    }
    s.setCurrentNode(node);
    body.cmlStore()->reloadAllSymbols();
    return true;
}

QThread* WEnvironmentFiles::startBackgroundSave(WEnvironment* environment, const QString& file, bool useMode,
                                              const QString& module, QObject* owner)
{
    if (!environment)
        return nullptr;
    // The thread builds the archive's XML and writes it from a copy made
    // here, which it owns; the live environment goes on being edited.
    recordSymbolSet(*environment);
    auto* copy = new WFastEnvironmentCopy(*environment, useMode);
    auto* thread = new WEnvironmentSerializerThread(file, copy, useMode, owner);
    if (!module.isEmpty())
        thread->setModuleName(module);
    thread->start(QThread::InheritPriority);
    return thread;
}

bool WEnvironmentFiles::listsAnyStack(WEnvironment* environment) const
{
    if (!environment || !environment->hasStackStore())
        return false;
    for (const QPointer<WDrawableStack>& stack : environment->stackStore().listStacks())
        if (stack)
            return true;
    return false;
}

QWidget* WEnvironmentFiles::environmentWidget(WEnvironment* environment) const
{
    return environment;
}

WDesktopWidget* WEnvironmentFiles::documentWidget(WEnvironment* environment) const
{
    return environment ? environment->documentWidget() : nullptr;
}

WDrawableWidget* WEnvironmentFiles::stageWidgetAt(WEnvironment* environment, const QPoint& globalPos) const
{
    if (!environment)
        return nullptr;
    WDrawableWidget* widget = environment->widgetAtPoint(globalPos);
    if (!widget || widget == static_cast<WDrawableWidget*>(environment->documentWidget()))
        return nullptr;
    return widget;
}

QUndoCommand* WEnvironmentFiles::createLink(WCommandBox* source, WAbstractStackable* target) const
{
    return linkCommand(source, target);
}

QUndoCommand* WEnvironmentFiles::linkCommand(WCommandBox* source, WAbstractStackable* target)
{
    if (!source || !target || target->stackableId().isNull())
        return nullptr;
    const QUuid id(target->stackableId());
    // A cell leads to one place: its link is pointed elsewhere.
    if (auto* existing = qobject_cast<nsUserCommand::WLinkCommand*>(source->gotoCommand()))
        return existing->targetStackable() == id ? nullptr : new nsCmdContainer::WCmdChangeLinkTarget(source, target);
    // The command travels as its saved form; this copy only describes it.
    nsUserCommand::WLinkCommand link(id, nullptr);
    if (link.isBad())
        return nullptr;
    return new nsCmdContainer::WCmdAddUserCommandToCell(source, &link);
}

bool WEnvironmentFiles::linkFrom(WCommandBox* source, WAbstractStackable* target)
{
    if (!source || !target)
        return false;
    // A stackable that links cells itself does so.
    if (target->metaObject()->indexOfMethod("setLinkedFrom(QObject*)") >= 0)
        return QMetaObject::invokeMethod(target, "setLinkedFrom", Qt::DirectConnection, Q_ARG(QObject*, source));
    QUndoCommand* step = linkCommand(source, target);
    if (!step)
        return false;
    emit target->doAction(step);
    emit target->stackableContentsChanged(target->stackableId());
    return true;
}
