#pragma once
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

class QDropEvent;
class QImage;
class QMimeData;
class QUndoCommand;
class WDrawable;
class WDrawableWidget;
class WPasteWidget;
class WSubdocument;
class WTemporaryFile;
class WUserGraphic;

namespace nsClipboard {
// The size of the preview that follows the mouse: a share of the screen
// height (Large 1/25, Medium 1/15, Small 1/10), or the picture's own size.
enum PasteSize { Large = 0, Medium = 1, Small = 2, KeepSize = 3 };
enum PasteFlag { NoPasteFlags = 0 };
typedef int PasteFlags;
} // namespace nsClipboard

// Copies, cuts, pastes, duplicates and deletes: the highlighted text of the
// text region at the cursor, the selected drawables, and pictures from
// files, the clipboard or a drop. A paste of drawables or a picture follows
// the mouse as a small preview until the user clicks where it goes.
//
// Everything goes onto the system clipboard as one QMimeData: copied
// drawables as "text/x-pellix-object" (the drawables XML) with a picture of
// the first; copied text as "text/x-pellix-content" (the text's CML and
// formatting) with its plain text. Changes leave as undoable commands
// through doAction().
class WClipboardManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WClipboardManager* mgr();

    ~WClipboardManager() override;

    // The clipboard format of copied drawables.
    static const QString& xmlDrawablesMimeType() { return m_xmlDrawablesMimeType; }
    // The clipboard format of copied text with its symbols and formatting
    // (the text region's own).
    static const QString& contentMimeType();

    static QString drawablesToXml(const QList<QPointer<WDrawable>>& drawables);
    // A new picture drawable (no parent, selectable) for a picture file.
    static WUserGraphic* graphicToDrawable(const QString& filename);
    // The image saved as PNG in a new temporary file, which the caller
    // deletes (removing the file); null when it could not be written.
    static WTemporaryFile* imageDataToFile(const QImage& image);
    // A dropped or pasted picture replaces the symbol of a word when the
    // picture browser is set to do so.
    bool replaceSymbolOnGraphicsDrop() const;

    // The paste that follows the mouse.
    bool pasteActive() const;
    void beginPaste(const QString& text, const QPixmap& pixmap, int size, int flags, bool trackFromEnvironment);
    void trackPaste(const QPoint& point);
    WPasteWidget* pasteWidget() const;

    // The drawable that would take a drop at its position, and the size of
    // what is dropped. Only the class that target holds is ever made from
    // the dropped XML, and nothing at all before a target has been found.
    virtual WDrawable* findTargetDrawableForDrop(WDrawableWidget* widget, QDropEvent* event, QSize& size);

    // The text side, handed to the text region at the cursor: the
    // highlight to the clipboard (as text, or as a picture of its
    // paragraphs), and copied text pasted at the cursor as one undo step.
    static bool copyText(WSubdocument* subdocument, bool imageCopy);
    static void pasteText(WSubdocument* subdocument, const QMimeData* mimeData);

signals:
    void containerPasteComplete();
    void containerPasteAborted();
    void doAction(QUndoCommand*);

public slots:
    virtual void clipboardCopy(bool imageCopy);
    void clipboardCopy() { clipboardCopy(false); }
    virtual void clipboardCut();
    virtual void clipboardPaste();
    virtual void clipboardDuplicate();
    virtual void deleteDrawables();
    void insertGraphic(QString filename, bool replaceSymbol);
    void insertGraphic(QString filename) { insertGraphic(filename, replaceSymbolOnGraphicsDrop()); }
    void clipboardImageCopy() { clipboardCopy(true); }
    void abortPaste();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WClipboardManager(QObject* parent);

    // The subdocument at a valid cursor, or null.
    static WSubdocument* cursorSubdocument();
    // The selection as it is copied: containers give their particle,
    // stacks their current drawable.
    static QList<QPointer<WDrawable>> selectionForCopy();
    static void setWorkspaceCursor(Qt::CursorShape shape);

    static const QString m_xmlDrawablesMimeType;
    bool m_pasteActive = false;
    QPointer<WPasteWidget> m_pasteWidget;
};
