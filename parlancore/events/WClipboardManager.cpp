/*
 * Moves drawables, text and pictures between the document and the system clipboard, and carries
 * out duplicate and delete. Copying looks first for highlighted text at the cursor and otherwise
 * serializes the selected drawables to XML with a picture of the first. Pasting drawables or
 * pictures ends in beginPaste(), which creates a preview widget that trackPaste() moves and
 * abortPaste() takes away; text goes straight to the subdocument. Deleting and duplicating are
 * grouped into undo macros, with commands sent out through doAction(). At most one preview is
 * tracked at a time, through m_pasteActive and m_pasteWidget.
 */
#include "WClipboardManager.h"
#include "WServiceRegistry.h"

#include "WClipboardDuplicateCommand.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDirectoryProvider.h"
#include "WDrawable.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WDrawableWidget.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WPasteWidget.h"
#include "WPictureRenderer.h"
#include "WQuantumContainer.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WSubdocument.h"
#include "WTemporaryFile.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include "PellixGuiApp.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QUrl>


const QString WClipboardManager::m_xmlDrawablesMimeType = QStringLiteral("text/x-pellix-object");

WClipboardManager* WClipboardManager::mgr()
{
    return WServiceRegistry::get<WClipboardManager>();
}

WClipboardManager::WClipboardManager(QObject* parent) : QObject(parent) {}

WClipboardManager::~WClipboardManager() = default;

QString WClipboardManager::drawablesToXml(const QList<QPointer<WDrawable>>& drawables)
{
    QString xml;
    WXmlSerializer::serializeDrawables(xml, drawables);
    return xml;
}

WUserGraphic* WClipboardManager::graphicToDrawable(const QString& filename)
{
    auto* graphic = new WUserGraphic(nullptr);
    graphic->setSelectable(true);
    graphic->setFilename(filename);
    const WClipboardManager* manager = mgr();
    graphic->setSymbolGraphic(manager && manager->replaceSymbolOnGraphicsDrop());
    return graphic;
}

// The caller owns the returned object. A null image, a file that cannot be opened and a failed PNG
// write all return null, with the file object already deleted.
WTemporaryFile* WClipboardManager::imageDataToFile(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    QString fileTemplate;
    // Without a directory provider the template stays empty and the default temporary file is
    // used.
    if (parlancore::pcl && parlancore::pcl->directoryProvider())
        fileTemplate = parlancore::pcl->directoryProvider()->temporaryFileTemplate(QStringLiteral("png"),
                                                                                  QStringLiteral("clipImg"));
    auto* file = fileTemplate.isEmpty() ? new WTemporaryFile() : new WTemporaryFile(fileTemplate);
    // The file must be open before save() can write to it as a device.
    if (!file->open() || !image.save(file, "PNG")) {
        delete file;
        return nullptr;
    }
    // Closing flushes the data, so the picture can then be read through its file name.
    file->close();
    return file;
}

bool WClipboardManager::replaceSymbolOnGraphicsDrop() const
{
    const WInterfaceManager* interface = WInterfaceManager::mgr();
    const QObject* browser = interface ? interface->graphicBrowser() : nullptr;
    if (!browser)
        return false;
    const QVariant mode = browser->property("insertGrMode");
    // The validity check matters because an invalid QVariant also converts to 0, so a browser
    // without this property would count as set to replace.
    return mode.isValid() && mode.toInt() == 0;
}

bool WClipboardManager::pasteActive() const
{
    // Both parts are needed: the QPointer turns null if the widget is destroyed elsewhere, while
    // the flag would stay true.
    return m_pasteActive && m_pasteWidget;
}

WPasteWidget* WClipboardManager::pasteWidget() const
{
    return m_pasteWidget;
}

void WClipboardManager::setWorkspaceCursor(Qt::CursorShape shape)
{
    const WMainWindowManager* windows = WMainWindowManager::mgr();
    if (QMdiArea* area = windows ? windows->mdiArea() : nullptr)
        area->setCursor(shape);
}

// Replaces any paste under way, even when it then returns because there is no current environment
// widget. The text is handed to the new widget, whose completed and aborted signals are passed on
// as this object's own.
void WClipboardManager::beginPaste(const QString& text, const QPixmap& pixmap, int size, int flags,
                                   bool trackFromEnvironment)
{
    abortPaste();
    if (!WDrawableServices::current().currentEnvironmentWidget())
        return;
    m_pasteActive = true;
    auto* widget = new WPasteWidget(text, pixmap, size, WMainWindowManager::currentMainWindow(), flags);
    connect(widget, &WPasteWidget::containerPasteComplete, this, &WClipboardManager::containerPasteComplete);
    connect(widget, &WPasteWidget::containerPasteAborted, this, &WClipboardManager::containerPasteAborted);
    // Must be set before trackPaste() below, which does nothing unless pasteActive() sees both the
    // flag and the widget.
    m_pasteWidget = widget;
    widget->setTrackFromEnvironment(trackFromEnvironment);
    setWorkspaceCursor(Qt::PointingHandCursor);
    const QWidget* parent = widget->parentWidget();
    // Puts the preview under the mouse at once rather than at the next move. A child widget is
    // placed in its parent's coordinates, hence the mapping from global ones.
    trackPaste(parent ? parent->mapFromGlobal(QCursor::pos()) : QCursor::pos());
}

// The point is in the coordinates of the preview's parent, or global if it has none. The preview
// keeps its size and is centred on the point.
void WClipboardManager::trackPaste(const QPoint& point)
{
    if (!pasteActive())
        return;
    QRect r = m_pasteWidget->geometry();
    r.moveCenter(point);
    m_pasteWidget->setGeometry(r);
    // Shown only after it has been moved, so it does not appear first at its initial position.
    if (m_pasteWidget->isHidden())
        m_pasteWidget->show();
}

// May be called with no paste under way; copy and cut do so before anything else. The flag is
// cleared before close(), so code that runs during closing already finds pasteActive() false.
void WClipboardManager::abortPaste()
{
    m_pasteActive = false;
    if (m_pasteWidget)
        m_pasteWidget->close();
    m_pasteWidget = nullptr;
    setWorkspaceCursor(Qt::ArrowCursor);
}

WSubdocument* WClipboardManager::cursorSubdocument()
{
    const WCursorManager* cursor = WCursorManager::mgr();
    return cursor && cursor->cursorPosition().isValid() ? cursor->cursorSubdocument() : nullptr;
}

// Null entries, containers without a particle and stacks without a current drawable add nothing,
// so the result can be empty although something is selected.
QList<QPointer<WDrawable>> WClipboardManager::selectionForCopy()
{
    QList<QPointer<WDrawable>> list;
    const WSelectionManager* selection = WSelectionManager::mgr();
    if (!selection)
        return list;
    for (const QPointer<WDrawable>& d : selection->selection()) {
        if (!d)
            continue;
        if (auto* container = qobject_cast<WQuantumContainer*>(d.data())) {
            if (container->particle())
                list.append(container->particle());
        } else if (auto* stack = qobject_cast<WDrawableStack*>(d.data())) {
            if (auto* current = dynamic_cast<WDrawable*>(stack->currentDrawable()))
                list.append(current);
        } else {
            list.append(d);
        }
    }
    return list;
}

const QString& WClipboardManager::contentMimeType()
{
    return WSubdocument::CONTENT_MIME_TYPE;
}

bool WClipboardManager::copyText(WSubdocument* subdocument, bool imageCopy)
{
    return subdocument && subdocument->copy(imageCopy);
}

void WClipboardManager::pasteText(WSubdocument* subdocument, const QMimeData* mimeData)
{
    if (subdocument && mimeData)
        subdocument->paste(mimeData);
}

void WClipboardManager::clipboardCopy(bool imageCopy)
{
    abortPaste();
    WSubdocument* subdocument = cursorSubdocument();
    // Highlighted text takes precedence over selected drawables. imageCopy matters only here;
    // drawables are copied with both XML and a picture regardless.
    if (subdocument && subdocument->isHighlight()) {
        copyText(subdocument, imageCopy);
        return;
    }
    const QList<QPointer<WDrawable>> drawables = selectionForCopy();
    if (drawables.isEmpty())
        return;
    auto* mimeData = new QMimeData;
    mimeData->setData(m_xmlDrawablesMimeType, drawablesToXml(drawables).toUtf8());
    WDrawable* first = drawables.first();
    // The picture has the size of the contents after the widget matrix: 100x50 under a scale of 2
    // gives 200x100. The minimum of 1x1 avoids a null pixmap, which could not be painted on and
    // which clipboardPaste() would refuse.
    QPixmap pixmap(first->widgetMatrix().mapRect(QRect(QPoint(0, 0), first->contentsSize())).size().expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    first->drawToPixmap(pixmap, true);
    mimeData->setImageData(pixmap);
    // The clipboard takes ownership of mimeData, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(mimeData, QClipboard::Clipboard);
}

void WClipboardManager::clipboardCut()
{
    abortPaste();
    const WSelectionManager* selection = WSelectionManager::mgr();
    WSubdocument* subdocument = cursorSubdocument();
    if (subdocument && !(selection && selection->hasSelection()) && subdocument->isHighlight()) {
        subdocument->cut();
        return;
    }
    if (!selection || !selection->hasSelection())
        return;
    clipboardCopy(false);
    deleteDrawables();
}

void WClipboardManager::deleteDrawables()
{
    WSelectionManager* selection = WSelectionManager::mgr();
    if (!selection)
        return;
    // A copy of the list, because deselect() on the next line empties the selection it came from.
    const QList<QPointer<WDrawable>> drawables = selection->selection();
    selection->deselect();
    QList<QUndoCommand*> commands;
    for (const QPointer<WDrawable>& d : drawables)
        if (d)
            if (QUndoCommand* command = d->createDeleteCommand(nullptr))
                commands.append(command);
    // Returning before macroBegin() avoids an empty undo step when no drawable supplied a delete
    // command.
    if (commands.isEmpty())
        return;
    // The macro makes all deletions one undo step. Every macroBegin() needs its macroEnd(), so no
    // return may be added between them.
    WDrawableServices::current().macroBegin(QString());
    for (QUndoCommand* command : std::as_const(commands))
        emit doAction(command);
    WDrawableServices::current().macroEnd();
}

void WClipboardManager::clipboardDuplicate()
{
    WSelectionManager* selection = WSelectionManager::mgr();
    if (!selection || !selection->hasSelection())
        return;
    const QList<QPointer<WDrawable>> drawables = selectionForCopy();
    // A grid or tray a stage shows lies in a stack of its own, as big as
    // it: a copy in that stack would lie hidden under the original. Its
    // copy goes onto the stage in a stack of its own, as a paste there
    // does; everything else is copied in its own container.
    QList<WDrawable*> inPlace;
    QList<QPair<WDrawable*, WDrawable*>> onStage; // the stack and what it shows
    for (const QPointer<WDrawable>& d : drawables) {
        // A drawable with neither a parent drawable nor a parent widget has no container to be
        // copied into.
        if (!d || !(d->parentDrawable() || d->parentWidget()))
            continue;
        auto* stack = qobject_cast<WDrawableStack*>(d->parentDrawable());
        WDrawable* holder = stack ? stack->parentDrawable() : nullptr;
        // Two conditions send a drawable to the stage route: it lies in a stack, and the stack's
        // own parent accepts its class. Otherwise it is copied in place.
        if (holder && holder->willAcceptDrop(QString::fromLatin1(d->metaObject()->className()), QString()))
            onStage.append({stack, d.data()});
        else
            inPlace.append(d);
    }
    if (inPlace.isEmpty() && onStage.isEmpty())
        return;
    // The copies keep their size and sit a little lower and to the right,
    // all in one undo step.
    const QPoint offset(50, 50);
    QList<QPointer<WDrawable>> made;
    WDrawableServices::current().macroBegin(QString());
    if (!inPlace.isEmpty()) {
        auto* command = new WClipboardDuplicateCommand(inPlace, offset);
        emit doAction(command);
        // Relies on doAction() being handled before emit returns, with the command run and still
        // alive: duplicates() looks up identifiers that redo() stores.
        made += command->duplicates();
    }
    for (const auto& [stack, shown] : std::as_const(onStage)) {
        WDrawable* holder = stack->parentDrawable();
        // What the drop creates is found by comparing the holder's children before and after, so
        // the earlier list must be taken before acceptDrop().
        const QList<QPointer<WDrawable>> before = holder->childDrawables();
        QString xml;
        WXmlSerializer::serializeDrawables(xml, {shown});
        // The stack's geometry is used, since the shown drawable's own is relative to the stack. A
        // stack at (100, 80) of size 300x200 drops its copy at (150, 130) in the same size.
        holder->acceptDrop(xml, stack->geometry().translated(offset), 0);
        for (const QPointer<WDrawable>& child : holder->childDrawables())
            if (child && !before.contains(child))
                made.append(child);
    }
    WDrawableServices::current().macroEnd();
    // However many copies were made, only the first is passed to the selection.
    if (!made.isEmpty() && made.first())
        selection->setSelected(made.first(), false, false);
}

// The clipboard's contents are tried in a fixed order: drawables XML, then a file URL, then a
// picture, and text only when none of these is present. A clipboard holding both text and a
// picture is therefore pasted as a picture.
void WClipboardManager::clipboardPaste()
{
    if (!WDrawableServices::current().currentEnvironmentWidget())
        return;
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return;
    const QString xml = QString::fromUtf8(data->data(m_xmlDrawablesMimeType));
    const QImage image = data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    const QList<QUrl> urls = data->urls();
    if (!xml.isEmpty()) {
        const QPixmap pixmap = QPixmap::fromImage(image);
        // The picture stored by clipboardCopy() serves as the preview, so drawables XML without
        // one starts no paste. KeepSize leaves that picture at its own size.
        if (!pixmap.isNull() && PellixGuiApp::exists() && PellixGuiApp::app().hasWorkspace())
            beginPaste(xml, pixmap, nsClipboard::KeepSize, nsClipboard::NoPasteFlags, false);
        return;
    }
    if (image.isNull() && urls.isEmpty()) {
        abortPaste();
        if (WSubdocument* subdocument = cursorSubdocument())
            pasteText(subdocument, data);
        abortPaste();
        return;
    }
    if (!urls.isEmpty()) {
        // Only the first URL is used. One that is not a local file gives an empty path and inserts
        // nothing, even if the clipboard also holds an image.
        const QString file = urls.first().toLocalFile();
        if (!file.isEmpty())
            insertGraphic(file, replaceSymbolOnGraphicsDrop());
        return;
    }
    WTemporaryFile* file = imageDataToFile(image);
    if (!file)
        return;
    insertGraphic(file->fileName(), replaceSymbolOnGraphicsDrop());
    delete file;
}

// Loads the picture, scales a preview, and starts a paste whose text is the XML of a picture
// drawable. If the picture cannot be read it returns before beginPaste(), so a paste already under
// way continues.
void WClipboardManager::insertGraphic(QString filename, bool replaceSymbol)
{
    if (!WDrawableServices::current().currentEnvironmentWidget())
        return;
    const int pasteSize = replaceSymbol ? nsClipboard::Large : nsClipboard::Medium;
    const QSize box = WPasteWidget::pixelSize(pasteSize);
    // Lowercased so that a suffix is recognized however it is written in the file name.
    const QString extension = QFileInfo(filename).suffix().toLower();
    const auto* renderer = WServiceRegistry::get<WPictureRenderer>();
    auto* cache = WServiceRegistry::get<WResourceCache>();
    QPixmap preview;
    QSize size;
    if (WPictureRenderer::vectorFormats().contains(extension)) {
        QPicture picture;
        // The renderer is asked first and the cache only if it fails; either service may be
        // absent.
        if (!(renderer && renderer->getPicture(filename, picture)) && cache)
            picture = cache->getPicture(filename);
        if (picture.isNull() || picture.boundingRect().isEmpty())
            return;
        // Fits the picture into the box without distortion: 400x200 in a 100x100 box becomes
        // 100x50. Empty bounds were refused above because the scale factors below divide by them.
        size = picture.boundingRect().size().scaled(box, Qt::KeepAspectRatio);
        preview = QPixmap(size);
        preview.fill(Qt::transparent);
        QPainter painter(&preview);
        const QRect bounds = picture.boundingRect();
        painter.scale(double(size.width()) / bounds.width(), double(size.height()) / bounds.height());
        // QPainter applies the later transformation first, so the bounds' corner moves to the
        // origin before scaling. A picture whose bounds start at (20, 10) would otherwise be drawn
        // shifted and partly cut off.
        painter.translate(-bounds.topLeft());
        painter.drawPicture(0, 0, picture);
    } else {
        QPixmap pixmap;
        if (!(renderer && renderer->getPixmap(filename, pixmap)) && cache)
            pixmap = cache->getPixmap(filename);
        // Raster pictures have a third source: loading the file directly when neither service
        // delivered a pixmap.
        if (pixmap.isNull() && !pixmap.load(filename))
            return;
        size = pixmap.size().scaled(box, Qt::KeepAspectRatio);
        preview = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    WUserGraphic* graphic = graphicToDrawable(filename);
    graphic->setGeometry(QRect(QPoint(0, 0), size));
    // Overrides the flag graphicToDrawable() took from the browser setting, since the caller's
    // choice may differ.
    graphic->setSymbolGraphic(replaceSymbol);
    const QString xml = drawablesToXml({graphic});
    // The drawable existed only to be serialized; the paste carries its XML.
    delete graphic;
    beginPaste(xml, preview, pasteSize, nsClipboard::NoPasteFlags, false);
}

// Returns null when nothing accepts the drop. size is written only once something has been
// measured, and for pictures it may be set even though the result is null, so callers should check
// the result first.
WDrawable* WClipboardManager::findTargetDrawableForDrop(WDrawableWidget* widget, QDropEvent* event, QSize& size)
{
    if (!widget || !event || !event->mimeData())
        return nullptr;
    const QMimeData* data = event->mimeData();
    const QPoint pos = event->position().toPoint();
    if (data->hasFormat(m_xmlDrawablesMimeType)) {
        const QString xml = QString::fromUtf8(data->data(m_xmlDrawablesMimeType));
        WXmlSerializer reader(xml);
        if (!reader.isValid())
            return nullptr;
        const QString type = reader.firstChildDrawableNode().attribute(QStringLiteral("type"));
        // The target is found by the class alone; only that class is then
        // made, and only to learn its size.
        WDrawable* target = nullptr;
        const QList<QPointer<WDrawable>> under = widget->childrenFromPoint(pos);
        // Walks the list from its end, so among several drawables at the point that accept the
        // class, the last one listed wins.
        for (auto it = under.crbegin(); it != under.crend() && !target; ++it)
            if (*it && (*it)->willAcceptDrop(type, QString()))
                target = it->data();
        if (!target)
            return nullptr;
        QList<QPointer<WDrawable>> made;
        WXmlSerializer::deserializeDrawables(xml, made, nullptr, {type});
        if (!made.isEmpty() && made.first())
            size = made.first()->absoluteGeometry().size();
        // These were made without a container and served only for measuring, so they must be
        // deleted here.
        for (const QPointer<WDrawable>& d : std::as_const(made))
            delete d.data();
        return target;
    }
    if (data->hasImage()) {
        size = qvariant_cast<QImage>(data->imageData()).size();
    } else if (!data->urls().isEmpty()) {
        QPixmap pixmap;
        if (!pixmap.load(data->urls().first().toLocalFile()))
            return nullptr;
        size = pixmap.size();
    } else {
        return nullptr;
    }
    // A temporary empty picture drawable lets the widget look for a target by what is being
    // dropped. It is destroyed on return.
    WUserGraphic stand(nullptr);
    return widget->findTargetDrawableForDrop(pos, &stand);
}

// The meta-object code of this class, compiled with it.
#include "moc_WClipboardManager.cpp"
