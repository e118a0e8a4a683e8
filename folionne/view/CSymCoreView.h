#pragma once
#include "CPrintPass.h"
#include "CProgramClipboard.h"
#include "CRect.h"
#include "CTextPos.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QPolygonF>
#include <QRect>
#include <QRgb>
#include <QTransform>

#include <functional>
#include <memory>
#include <vector>

class CFrame;
class CGuide;
class CParagraph;
class CPicsWord;
class CGraphic;
class CSpellSuggestDlg;
class CSubDocument;
class CSymCoreDoc;
class CText;
struct CTextChange;
struct CTextFormatRequest;
class CTextPos;
class QAction;
class QKeyEvent;
class QMenu;
class QMimeData;
class QMouseEvent;
class QImage;
class QPainter;
class QPrinter;
class QScrollBar;
class QTimer;
class QDateTime;
class QRectF;
class QSizeF;
template <class Key, class T> class QCache;

// The page view of the page-layout program: shows the pages of a document
// one at a time or two side by side, fitted to the window or zoomed, and
// paints every paragraph and frame with its words and pictures. Positions
// are twips ("logical" units); the window's pixels are "device" units.
// Logical units map to device units by a viewport extent of device units
// for 14400 twips (ten inches), kept as one QTransform per paint.
class CSymCoreView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit CSymCoreView(QWidget* parent = nullptr);
    ~CSymCoreView() override;

    // The view that application-wide commands (and the idle autosave)
    // reach; a new view becomes it. When it is destroyed, another open view
    // takes its place, or none when it was the last.
    static CSymCoreView* Current();
    static QList<CSymCoreView*> OpenViews();
    // Makes this view the current one (its window was activated).
    void Activate();

    void SetDocument(CSymCoreDoc* doc);
    CSymCoreDoc* GetDocument() const { return m_pDoc; }
    // The first update: the main subdocument is current, the view is
    // scrolled to the origin and no frame is selected.
    void OnInitialUpdate();

    // Layout 1 continuous (shown as one page at a time), 2 one page, 3 two
    // facing pages; edit mode 1 text, 2 frames. Both are the program's,
    // kept in its context; the view reads them at each paint.
    static int PageLayout();
    static int EditMode();

    // The paint of the view's client area into any painter whose device is
    // the window (or an image of its size): the background around the
    // page or pages, the pages, the printable-area outline, the spine
    // between facing pages, every paragraph and frame, the guides.
    void OnDraw(QPainter& painter, const QRect& clip);

    // Geometry of the last paint (or of ComputePageGeometry).
    void ComputePageGeometry(const QSize& window);
    const CRect& PageRect() const { return m_rectPage; }
    const CRect& PageRect2() const { return m_rectPage2; }
    int ViewportExtent() const { return m_nViewportExt; }
    // Logical window coordinates to device pixels (scroll included).
    QTransform WindowTransform() const;
    // Logical coordinates relative to the shown page's corner (the left
    // page of a spread) to device pixels.
    QTransform PageTransform() const;
    int LogicalToDeviceX(int x) const;
    int DeviceToLogicalX(int x) const;
    QPoint LogicalToDevicePoint(QPoint p) const;
    QPoint DeviceToLogicalPoint(QPoint p) const;

    // Placing.
    int GetPageTop(int index) const;
    QPoint GetSubDocOffset(const CSubDocument* sub) const;
    CRect GetFrameRect(const CFrame* frame) const;
    void OffsetFrameRectForPage(const CFrame* frame, CRect& rect) const;
    // The pages of the shown spread: left and right (-1 none; in the
    // one-page layouts the page and 0).
    void GetGuidePagePair(int spread, int* left, int* right) const;

    // Zoom: 100.0 fits the page or spread to the window; any other value
    // is a factor of the fitted size.
    void SetZoom(double zoom);
    double Zoom() const { return m_dZoom; }
    void SetCurrentPage(int page);
    int CurrentPage() const { return m_nCurPage; }
    void UpdateScrollSizes();
    // Scrolls, when the page is larger than the window, so that the caret
    // of the text being written is in sight: a caret within 1000 twips of
    // the right edge brings 2000 twips beyond it into sight, one below the
    // window comes up to 1000 twips above its foot, one within 1000 twips
    // of the top goes down to 1000 twips below it. A selected picture
    // frame, table or line is scrolled to instead, until its centre is in
    // the window. A frame reaching out of its page while the view is
    // scrolled that way is left where it is. Returns the distances
    // scrolled (twips).
    QPoint EnsureCaretVisible();
    int ScrollX() const { return m_nScrollX; }
    int ScrollY() const { return m_nScrollY; }

    // A frame's own scroll bar. A text frame with its scroll bar on
    // (m_bScrollBar) on a page (not a member of a group or table) whose
    // text is taller than its text area shows a vertical bar along the
    // inside of its right edge; each bar scrolls
    // its own frame's text, which is drawn clipped to the text area, and
    // the caret and clicks follow the text where it is drawn. Typing keeps
    // the caret inside the shown part. Printing shows the text from its
    // top, as before.
    // How far up (twips) a text is drawn from its place: its frame's
    // scroll, 0 for every other text.
    int ContentScroll(const CSubDocument* sub) const;
    // Scrolls a frame's text to a position (points, kept within the
    // frame's range) and repaints; its bar follows.
    void SetFrameScroll(CFrame* frame, int points);
    // The bar shown for a frame, or null.
    QScrollBar* FrameScrollBar(const CFrame* frame) const;
    // Brings the bars in step with the frames shown: made, placed, ranged,
    // hidden or dropped. Runs after each paint.
    void UpdateFrameScrollBars();
    // The frame being written in scrolls its text so that the caret's
    // line is wholly shown; true when it moved.
    bool KeepCaretInFrame();
    // The text area of a frame that scrolls its text, in the page-relative
    // twips of PageTransform (empty for a frame that does not scroll).
    QRect FrameTextClip(const CFrame* frame) const;
    // The same for the frame's rectangle as it is drawn.
    QRect FrameTextClip(const CFrame* frame, const CRect& rect) const;

    // Selection of frames.
    bool IsFrameSelected(const CFrame* frame) const { return m_listSelFrames.contains(const_cast<CFrame*>(frame)); }
    void SelectFrame(CFrame* frame, bool add = false);
    void ClearFrameSelection();
    CFrame* TrackedFrame() const { return m_pTracker; }
    // The texts a format command changes: every selected frame's whole text
    // (a group's or table's unlocked cells), or the selection of the frame
    // being written in.
    QList<CSubDocument*> formatTargets();

    // Painting pieces, public for the program's export and print code.
    void DrawSubDocument(int x, int y, CSubDocument* sub, QPainter& painter);
    void DrawFrame(int x, int y, CFrame* frame, QPainter& painter);
    void DrawFrameContent(int x, int y, CFrame* frame, QPainter& painter);
    void DrawFrameBox(const CFrame* frame, const CRect& rect, QPainter& painter);
    void DrawFrameHandles(const CFrame* frame, const CRect& rect, QPainter& painter);
    void DrawParagraph(int x, int y, CParagraph* paragraph, QPainter& painter);
    void DrawWord(int x, int y, CPicsWord* word, QPainter& painter, int baseline);
    int DrawTextRun(int x, int y, CText* run, QPainter& painter, int baseline, bool* inMisspelling);
    void DrawWordPicture(int x, int y, CGraphic* picture, QPainter& painter, bool hasPosition7);
    // Whether a word picture is shown by the qualifier rules (tense and
    // plural pictures follow the document's and the word's settings).
    bool IsWordPictureShown(const CGraphic* picture, bool hasPosition7) const;
    // The text a run shows: "#" is the page number, a trailing space is
    // not drawn.
    QString RunDisplayText(const CText* run, int page) const;
    // The page of a word for drawing: its own, or its frame's.
    int WordPage(const CPicsWord* word) const;

    // Editing: keys typed into the text of the selected frame, frames
    // moved by the arrows in frame editing, undo and redo.
    // The kinds of key the editing hands on: a character typed, Backspace,
    // Delete, F10 to F12, Enter, a blank (Space or Tab) that ends a word,
    // the arrows and the page keys (4, 8 and 9 are never made).
    enum EditKey {
        EditCharacter = 1,
        EditBackspace = 2,
        EditDelete = 3,
        EditF10 = 5,
        EditF11 = 6,
        EditF12 = 7,
        EditEnter = 10,
        EditBlank = 11,
        EditUp = 12,
        EditDown = 13,
        EditLeft = 14,
        EditRight = 15,
        EditPageUp = 16,
        EditPageDown = 17,
        EditHome = 18,
        EditEnd = 19
    };
    static int EditKeyFor(QChar typed);
    void ProcessChar(QChar ch);
    void OnKeyDown(int key);
    // type is an EditKey.
    void HandleEditKey(QChar ch, int type, CSubDocument* sub);
    void TypeCharacter(QChar ch, CPicsWord* word);
    void CompleteWord(QChar ch, CPicsWord* word);
    void DeleteBackward(CPicsWord* word);
    void InsertParagraphBreak(CPicsWord* word);
    void DeleteSelectedText();
    void DeleteSelectedFrames();
    void SyncMasterCopies(CFrame* owner);
    void ResetSelectionToCaret();
    bool IsObjectState() const;
    void Refresh();
    void OnEditUndo();
    void OnEditRedo();
    void ZoomIn();
    void ZoomOut();
    void ZoomFit();

    // The caret and selection keys of the text being written (in a plain
    // frame): Shift with an arrow, Home or End extends the selection from
    // its anchor, the same keys without Shift collapse it; Ctrl with Left
    // or Right steps by words, with Up or Down by paragraphs, with Home or
    // End to the text's ends; Ctrl+A selects the whole text; Ctrl+Delete
    // and Ctrl+Backspace delete the word at or before the caret (one undo
    // step, not in locked content). CaretCommandFor gives a key's command
    // (0 for none); CaretCommand carries one out, false when it did
    // nothing.
    enum CaretCommandId {
        CaretRightExtend = 32878,
        CaretLeftExtend = 32879,
        CaretUpExtend = 32880,
        CaretDownExtend = 32881,
        CaretWordRight = 32882,
        CaretWordLeft = 32883,
        CaretWordRightExtend = 32884,
        CaretWordLeftExtend = 32885,
        CaretParagraphUp = 32886,
        CaretParagraphDown = 32887,
        CaretParagraphUpExtend = 32888,
        CaretParagraphDownExtend = 32889,
        CaretLineEnd = 32890,
        CaretTextEnd = 32891,
        CaretLineEndExtend = 32892,
        CaretTextEndExtend = 32893,
        CaretLineStart = 32894,
        CaretTextStart = 32895,
        CaretLineStartExtend = 32896,
        CaretTextStartExtend = 32897,
        DeleteWordAtCaret = 32898,
        DeleteWordBeforeCaret = 32899,
        SelectAllText = 32909
    };
    static int CaretCommandFor(int key, Qt::KeyboardModifiers mods);
    bool CaretCommand(int command);

    // The caret and hit testing. Page-relative twips are those of
    // PageTransform.
    QPoint PosToPoint(const CTextPos& pos, const CSubDocument* sub, int* height) const;
    QRect CaretRect() const;
    bool HitTestText(const CSubDocument* sub, QPoint pageRelative, CTextPos& pos) const;
    QPoint DeviceToPage(QPoint device) const;
    // The top-most frame under a point (searching down from the frame at
    // fromIndex of the page's list, -1 the top), or null.
    CFrame* FrameAt(QPoint device, int margin = 0, int fromIndex = -1) const;
    QRect FrameDeviceRect(const CFrame* frame) const;
    // Whether a point (page-relative twips) lies on a straight line frame
    // drawn in the box: within about 141 twips of its stroke (corner to
    // corner, turned over as the line is) and inside the box, which a
    // level or upright line widens by 200 each way.
    static bool IsPointOnLine(const CFrame* line, int left, int top, int right, int bottom, QPoint p);
    // The member of a group or table under a point, or null.
    CFrame* CellAt(const CFrame* group, QPoint device) const;
    // Where a point lies on a frame's handle outline: one of the eight
    // handles, inside, or outside; hit testing, the pointer's shape and
    // dragging share these codes.
    enum Handle {
        NoHandle = 0,
        TopLeft = 1,
        Top = 2,
        TopRight = 3,
        Left = 4,
        Right = 5,
        BottomLeft = 6,
        Bottom = 7,
        BottomRight = 8,
        Inside = 9
    };
    int HandleHit(const CFrame* frame, QPoint device) const;
    // The handle being dragged (as HandleHit counts), 0 for none.
    int DragHandle() const { return m_nDragMode; }
    // The move bars: while the pointer rests inside a frame selected with
    // its handles (not a picture frame, group, table, line or turned
    // frame) the stretches of its handle outline between the handles are
    // filled in magenta, telling that a press there moves the frame. The
    // frame showing them, or null.
    CFrame* HoverFrame() const { return m_pHoverFrame; }
    static bool ShowsMoveBars(const CFrame* frame);

    // A turned frame's box is at least this wide or high (twips).
    static constexpr int SmallestTurnedSide = 451;
    // Resizing by the handles. Picture frames, lines and groups made only
    // of lines (none of them turned) have no smallest size: dragged
    // through themselves they turn over (their mirror flag for that way
    // flips, and so do their members' and master copies') and the drag
    // goes on with the opposite handle. Every other frame keeps at least
    // its smallest size: twice the room its border takes, never below 500
    // twips, and a group or table every member's; a drag that would go
    // below it ends at the last size that fitted.
    static bool IsFreeFrame(const CFrame* frame);
    static int MinimumFrameSize(const CFrame* frame);
    // With Shift (not Ctrl) held, a picture frame or table keeps the
    // proportions of its last layout (square when it has none): its side
    // handles set the height from the width, the others the width from the
    // height.
    // The handle a drag goes on with once the width (height) has gone
    // below zero: 1 top-left becomes 3 across and 6 down, and so on.
    static int MirroredHandle(int handle, bool acrossWidth, bool acrossHeight);
    // A frame moved onto another page of the document: its page number
    // (its members' too) and its place, kept where it was on the screen.
    void MoveFrameToPage(CFrame* frame, int page);

    // A band dragged from an empty place of a page selects, as a whole,
    // every frame of that page lying wholly inside it (one alone becomes
    // the tracked frame); a band reaching over two pages selects nothing
    // and says so ("No puede seleccionar o agrupar más de una página.").
    // Returns how many frames were selected.
    int SelectFramesInBand(const QRect& device);
    bool IsBandSelecting() const { return m_bBandSelecting; }

    // A line of several segments: the point of it within 175 twips of a
    // point of the window (points at the line's box edges count as 100
    // twips inside it), the last such; -1 for none. A drag from there moves
    // only that point; on release the line's box is fitted to its points.
    int PolylinePointAt(const CFrame* frame, QPoint device) const;

    // Scrolling at the window's edge. While a frame selected as a whole is
    // moved, or a selection of text is dragged, and the pointer is held
    // within EdgeZone pixels of an edge where the view can scroll (moving
    // towards it or staying), the view scrolls 5 points that way every
    // 30 ms, the frame going along 100 twips a step (a text selection's
    // end following a point 100 twips further on). A frame stops at its
    // page's edge; sideways in the facing-pages layout it goes over onto
    // the neighbouring page instead. The scroll ends when the button is
    // let go, the pointer leaves the edge or an end is reached.
    static constexpr int EdgeZone = 20;
    static constexpr int EdgeScrollInterval = 30;
    bool AutoScrollAtEdge(Qt::MouseButtons buttons, QPoint device);
    bool IsAutoScrolling() const;
    // One step of the scroll running (the timer's tick); false when the
    // scroll has ended.
    bool AutoScrollStep();

    // The frame tool: while the program's frame-creation flag is set in
    // writing mode, a drag on the page draws a new text frame on the
    // current page. The frame grows with its text unless fixedSize; its
    // first paragraph shows pictures with the words when pictures is set.
    // Null when the rectangle is too small to hold text.
    CFrame* CreateTextFrame(const QRect& device, bool pictures, bool fixedSize);
    bool IsDrawingFrame() const { return m_bDrawingFrame; }
    // The line tool (the program's line tool on): a line from the press to
    // the release of a drag, or from a click to the next click, on one
    // page; level or upright with the straight-lines option; the program's
    // line colour, weight, style and arrowheads. Lines follow one another
    // until the tool is switched off. With the tool for several segments
    // (line tool 1) each further click adds a segment to the same line. Null (and nothing made) for a line
    // without length or ending on another page than it started.
    CFrame* CreateLine(QPoint fromDevice, QPoint toDevice);
    bool IsLineArmed() const { return m_bLineArmed; }
    // Callouts. A bubble chosen in the callout palette (the program's
    // calloutPending and its picture, shape and corner) is drawn by the
    // next frame drag in writing mode: a fixed frame of at least 550 x 550
    // twips without border or fill, its text centred, its tail at the
    // chosen corner; the palette then closes. "Mostrar llamadas de texto"
    // (OnShowCallouts) opens the palette the program makes
    // (makeCalloutPalette) at the right edge of the main window, level
    // with the top of the view, or closes it; closing it lets go a bubble
    // chosen but not drawn.
    CFrame* CreateCallout(const QRect& device);
    void OnShowCallouts();
    void CloseCalloutPalette();
    bool IsCalloutPaletteOpen() const;
    QString CalloutMenuText() const;
    std::function<QWidget*(CSymCoreView* view)> makeCalloutPalette;
    // Switches the paragraph at the caret between text and pictures with
    // the words; words that get their pictures are looked up.
    void OnToggleTextPictureMode();

    // Pages. The next page or spread past the last one adds it, with
    // copies of every master element (AddPages); the previous one stops at
    // the first. GoToPage adds pages up to the one asked for. A typed page
    // list ("1,3-5,8-": an open range at the end runs to the last page) as
    // page numbers, at most 200. The page numbered 1 on the pages.
    void OnNextPage();
    void OnPrevPage();
    void GoToPage(int page);
    void AddPages(int first, int last);
    static QList<int> ParsePageList(const QString& text, int pageCount);
    void SetPageNumberStart(int page);

    // Groups and drawing order (the frame bar). OnJoinFrames joins the
    // selected frames of the first one's page into one group (a table when
    // a table command left one pending), selected as a whole; master
    // elements are refused ("No puede agrupar elementos de páginas
    // maestros."). OnUnjoin takes the selected frame out of its group, or
    // releases a group's members (every copy of a master group alike).
    // OnFrameOrder moves the selected frame to the back, one step back, to
    // the front or one step forward among the frames of its page (the last
    // in the list is drawn on top). Each is one undo step.
    enum FrameOrder { ToBack = 3, OneBack = 4, ToFront = 5, OneForward = 6 };
    bool OnJoinFrames();
    void OnUnjoin();
    void OnFrameOrder(int request);

    // Tables. "Crear una tabla..." turns the selected fixed-size frame
    // into the first cell of a table of the columns and rows asked (2 and
    // 3 offered, the frame's size as the table's), refused with a message
    // when the cells would be too small. The size command scales a
    // selected table's cells to a new size. The cell commands work at the
    // selected cell (a table member with the caret or selected): a row
    // above or below, a column left or right (not where a merged cell
    // crosses the line), its row or column deleted (the table goes with
    // its last one), the selected cells merged into one, a merged cell
    // split into its grid cells. Each is one undo step, after which the
    // table is selected as a whole. The dialogs' answers come from
    // askCreateTable and askTableSize when set (the program's dialogs,
    // tests); without them the view asks with a small form of its own.
    struct CTableRequest {
        int columns = 2;
        int rows = 3;
        double widthMm = 0, heightMm = 0;       // of the whole table
        double maxWidthMm = 0, maxHeightMm = 0; // the page area
    };
    struct CTableSizeRequest {
        double widthMm = 0, heightMm = 0;
        double maxWidthMm = 0, maxHeightMm = 0;
        bool fitContent = false;  // "Expandir si se amplía el tamaño"
        bool centreContent = false; // "Centre cell content?"
    };
    enum TableCommand {
        InsertRowAbove = 32953,
        InsertRowBelow = 32954,
        DeleteRow = 32955,
        InsertColumnLeft = 32956,
        InsertColumnRight = 32957,
        DeleteColumn = 32958,
        MergeCells = 32959,
        SplitCells = 32960
    };
    CFrame* SelectedCell() const;
    bool CanCreateTable() const;
    // Why "Crear una tabla..." cannot be used now (the kind of frame it
    // needs), empty when it can; the menu's text with that hint.
    QString CreateTableHint() const;
    QString CreateTableMenuText() const;
    CFrame* OnCreateTable();
    bool CanEditTableSize() const;
    void OnEditTableSize();
    bool CanRunTableCommand(int command) const;
    void OnTableCommand(int command);
    QSizeF PageAreaMillimetres() const;
    std::function<bool(CTableRequest& request)> askCreateTable;
    std::function<bool(CTableSizeRequest& request)> askTableSize;

    // Guides: whether one is shown on the page or spread shown (and on
    // which side), the one under a point (within 3 pixels of its line),
    // dragged with the mouse (a new one from the view's left or top edge;
    // dropped left of or above the page it goes; a locked one stays), and
    // its context menu's commands: a book guide (on every page)
    // becomes a guide of the page it was clicked on and back, and a guide
    // is locked in its place or unlocked. Each command is one undo step.
    bool IsGuideShown(const CGuide* guide, int* side) const;
    CGuide* GuideAt(QPoint device, bool* onFacingPage) const;
    void OnToggleBookGuide(CGuide* guide, bool onFacingPage);
    void OnToggleGuideLock(CGuide* guide);
    // Snapping: a frame on the page dragged with the mouse comes onto a
    // shown guide when one of the sides it moves ends within this many
    // twips of it (a resize moves only the dragged sides). The guides'
    // lines on the page or spread shown (1 vertical: x, 2 horizontal: y),
    // in page-relative twips.
    static constexpr int GuideSnapDistance = 100;
    QList<int> GuideLines(int orientation) const;
    // box: the frame's place and size as dragged, in its own coordinates;
    // handle as HandleHit gives it.
    QRect SnapToGuides(const CFrame* frame, const QRect& box, int handle) const;

    // Copying frames to pages. "Copiar página actual" keeps copies of the
    // frames of the page shown in the page clipboard, as they are then;
    // "Pegar página" copies them onto each
    // page of a typed list (pages past the last are added first), with the
    // copies' locks; "Copiar marco a páginas..." does the same with the
    // selected frames, or makes them master elements on every other page;
    // "Crear elemento maestro" copies the selected frame onto the pages
    // from the first (or the current) one, for left, right or all pages,
    // every copy sharing its master id and locked as chosen. Each is one
    // undo step; afterwards nothing is selected. The answers come from the
    // dialogs "Pegar Página", "Pegar Marcos y Líneas" and "Elementos de
    // Páginas Maestros", or from askPageCopy and askMasterElement when set
    // (tests).
    struct CPageCopyRequest {
        QString pages;
        int locks = 0; // bit 1 position, bit 2 text and symbols
        bool master = false;
    };
    struct CMasterRequest {
        int where = 2; // 0 left pages, 1 right pages, 2 every page
        bool fromCurrentPage = false;
        int lock = 0; // bit 1 position, bit 2 text and symbols
    };
    void OnCopyCurrentPage();
    void OnPastePage();
    bool CanPastePage() const;
    void OnCopyFrameToPages();
    void OnCreateMasterElement();
    std::function<bool(CPageCopyRequest& request, bool withMaster)> askPageCopy;
    std::function<bool(CMasterRequest& request)> askMasterElement;
    // "Iniciar números de página en...": asks the page numbered 1 (the one
    // now numbered 1 offered).
    void OnStartPageNumbers();
    std::function<bool(int* page)> askStartPage;

    // Formatting. The selected text of the selected frame, or the whole
    // text of each of several selected frames (a group: of its unlocked
    // frames; a frame with locked content is left alone) takes a font,
    // size (points) or colour (0x00BBGGRR); its paragraphs an alignment
    // (0 left, 1 centre, 2 right). Each change can be undone.
    void ApplyTextFormat(const CTextFormatRequest& request);
    void SetFontFace(const QString& face);
    void SetFontSize(int points);
    void SetFontColour(int colour);
    void OnAlign(int value);
    // A copy of the selected frame 500 twips down and right in the same
    // place of the document (a cell in its table), selected (Ctrl+D).
    CFrame* OnDuplicate();

    // The clipboard. Copy takes every selected frame (frame editing, or a
    // frame selected as a whole) into the program's clipboard and marks
    // the system clipboard with them, or puts the selected text on the
    // system clipboard; cut copies and then deletes exactly that. Paste
    // types text another program put on the clipboard into the frame being
    // written, or else adds copies of the program's frames to the page
    // shown (500 twips down and right of where they were when that is
    // this page, or on the tracked frame).
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void PasteFrame();
    // Whether cut, copy and delete act on frames rather than on text.
    bool IsFrameCommand() const;
    // The text of the current selection as the clipboard gets it: each
    // paragraph piece followed by CR LF when it spans several.
    QString SelectedText() const;
    // The first page shown (the left page of a spread).
    int ShownPage() const;
    // Deletes a frame (a master element on every page, after asking; a
    // frame filled from the picture browser is emptied instead); a locked
    // frame stays. Returns the frames deleted.
    QList<CFrame*> DeleteFrame(CFrame* frame);
    // The selected frame drawn as a picture at the view's scale on white,
    // without selection marks (Ctrl+Alt+C puts it on the clipboard as
    // image/png); a picture from the clipboard saved as a file in the
    // document's folder and placed at the pointer (Ctrl+Alt+V).
    QImage FramePicture(CFrame* frame);
    void OnCopyFramePicture();
    void OnPastePicture();
    // Places a picture file at a point of the window: into the word at the
    // caret of a frame there, as the picture of an empty frame there, or
    // as a new picture frame. copyFirst copies the file into the
    // document's folder first, under a name no file there has.
    CFrame* InsertPictureFile(const QString& path, QPoint device, bool copyFirst);
    // A frame given a picture as a whole: an empty text frame (its one word
    // without text, or punctuation alone), or one filled so before, becomes
    // a frame filled by the picture (kind 2): its picture replaces whatever
    // it showed, fitted to the text area in its own shape, the content at
    // the top, the frame selected as a whole. Picture frames holding a
    // picture file (kind 1), groups, tables, lines and turned frames refuse
    // (false, nothing changed), as does a frame holding text.
    bool PlacePictureInFrame(CFrame* frame, const QString& path);
    // The picture chosen in the picture browser placed on a frame: with
    // the frame's text being written, on the word at the caret (remembered
    // as that word's picture); an empty frame, or one filled so before,
    // is filled by it as PlacePictureInFrame does. False when the frame
    // took nothing (the caller then makes a picture frame of its own), and
    // when an empty or filled frame could not be filled, even though its
    // word took the picture.
    bool PlaceBrowserPicture(CFrame* frame, const QString& path);
    // The browser's picture released at a point of the window: onto the
    // frame there (every copy of a master element) as PlaceBrowserPicture
    // does, else as a new picture frame. One undo step. Returns the frame
    // that took it; null when nothing changed (content locked).
    CFrame* PlaceChosenPicture(const QString& path, QPoint device);
    // A picture dragged from the picture panel onto the page is placed
    // where it is let go, as PlaceChosenPicture places it; the picture's
    // file as the drag carries it (empty for any other drag).
    static QString DroppedPicturePath(const QMimeData* mime);
    // A word's text as picture placing reads it: without the blanks and the
    // marks " \r\t.,!?" at its ends (punctuation alone is no text).
    static QString PlacedWordText(const CPicsWord* word);
    // A picture placed on a word is remembered: the word with the pictures
    // it now shows becomes an entry of the document's own wordlist (and of
    // the main list and the lookup list), and the word's choice of it is
    // kept, so that the word typed again shows this picture first (while
    // symbol choices are remembered) with the others as further choices.
    void RememberPlacedPicture(CSubDocument* sub, CPicsWord* word);
    // The file a pasted picture is saved in: "paste" and a number no file
    // in the document's folder has yet.
    QString PastedPictureName(const QString& extension);
    // Questions and messages of the editing commands; tests answer
    // instead (true for Yes).
    std::function<bool(const QString& question)> askYesNo;
    std::function<void(const QString& message)> showMessage;

    // Recolouring: the main picture of the word at the selection start (of
    // the first word of a picture frame), a metafile drawn in the colours
    // chosen for it, is written as a metafile of its own in the recoloured
    // pictures' folder, and the word's picture (not a picture frame's) then
    // names that file and its choice is remembered in the wordlists. When
    // the folder cannot be made or the file not written the person is told
    // and the picture is left as it was. Always 0.
    int RecolourSelectedPictures();
    // The main metafile picture the recolouring works on (of the word at
    // the selection start, or of a picture frame's word), or null.
    CGraphic* SelectedMetafilePicture(CPicsWord** word = nullptr) const;
    // The graphic colours palette (the program's, made by
    // makeColoursPalette for a selected metafile picture): while it is open
    // the page takes no editing, and a click on the page hands the colour
    // under the pointer (each channel to five bits, 0x00BBGGRR) to
    // colourPicked. The recolouring closes it.
    void OnShowColoursPalette();
    void CloseColoursPalette();
    bool IsColoursPaletteOpen() const;
    static int PickedColour(QRgb pixel);
    std::function<QWidget*(CSymCoreView* view)> makeColoursPalette;
    std::function<void(int colour)> colourPicked;
    static QString RecolouredPictureFolder();
    // A name no file in the folder has: the picture's file name without its
    // extension, the time as yyyyMMddhhmmss and ".emf" (a number added
    // before ".emf" when that is taken).
    static QString RecolouredPictureName(const QString& folder, const QString& pictureFile, const QDateTime& when);

    // The spelling check ("Revisar ortografía") of the text being written:
    // from the word before the caret it selects one misspelt word after
    // the other and shows it, with the spelling session's suggestions, in
    // the suggestions window beside the page (those the document's
    // wordlist has first, each with its picture choices). The window
    // places the word tried, puts the misspelt word back, re-checks a word
    // added to the user lexicon, goes to the next error and ends the check.
    // While it is open, picture choices are not remembered and the page
    // takes no keys or mouse. Without a misspelt word left the person is
    // told "Finalizó la corrección gramatical.".
    void OnSpellCheck();
    void NextMisspelling();
    void ShowSpellSuggestions();
    void OnSpellChangeWord();
    void OnSpellRestoreWord();
    void RecheckSpellingWord();
    void EndSpellCheck();
    bool IsSpellChecking() const;
    // Checks every word of the document again (marking switched on).
    void CheckAllSpelling();
    CSpellSuggestDlg* SpellDialog() const { return m_pSpellDlg; }
    // The text of the misspelt stretch being shown.
    QString SpellStretchText() const;
    static QString CheckFinishedText();
    // Speech. SpeakText speaks a text (the suggestions window's buttons).
    // F6 speaks the word at the caret. F7 speaks the selection, or the
    // sentence at the caret when nothing is selected, highlighting each
    // word as it is heard; keys wait until the end, when the selection
    // comes back.
    void SpeakText(const QString& text);
    // What the person is told, once a window, when speech cannot play, and
    // when it plays unheard (no sound device).
    static QString NoSpeechText();
    static QString UnheardSpeechText();
    void OnSpeakWord();
    void OnSpeakSentence();
    // The last word or sentence heard, heard again (with its highlights);
    // the caret stays where it is.
    void OnRepeatSpoken();
    bool SpeakStretch(const CTextPos& from, const CTextPos& to);
    bool IsSpeakingWords() const;
    void TellPerson(const QString& text) { tellPerson(text); }

    // Commands on the selected frame as a whole, each one undo step.
    // "Bloquear posición" / "Bloquear contenido" toggle the lock of the
    // frame being written in (or the selected one); a group's or table's
    // members take its new value; each copy of a master element flips its
    // own. The menu text says what the command will do.
    CFrame* LockTarget() const;
    QString LockText(bool content) const;
    void OnLock(bool content);
    // "Ensanchar al máximo" / "Alargar al máximo": the selected frame (no
    // master element) spans the page between its margins across or down,
    // its content laid out (or its members scaled) for the new size.
    bool CanStretchToPage() const;
    void OnWidenToPage();
    void OnLengthenToPage();
    // "Deshacer elemento maestro": the selected master element's copies
    // become ordinary frames, except those on pages of the side it was not
    // shown on, which go; nothing is selected afterwards.
    bool CanUndoMasterElement() const;
    void OnUndoMasterElement();
    // "Borrar contenido del marco": each selected frame (each member of a
    // selected group or table) loses its text, or, a picture frame, its
    // picture, becoming an empty text frame of the same size. Frames whose
    // content is locked are left alone. False when the frame has nothing
    // to clear.
    bool CanClearFrameContent() const;
    void OnClearFrameContent();
    bool ClearFrameContent(CFrame* frame);

    // Before the program changes its editing mode: whatever the view was
    // doing ends as a click at the window's top-left corner would end it
    // (a drag dropped, the selection collapsed, no frame selected unless
    // one lies under that corner, the main text current).
    void SwitchMode();

    // The right mouse button. In writing mode a frame's press switches it
    // between its text being written and the frame selected as a whole; a
    // group or table switches between itself and the member under the
    // pointer. In design mode the press selects the frame under it. Held
    // on a table cell's side it drags the row or column edge, and the
    // release fits the cell's content to its new size. Released (without a
    // drag) over a group or one of its members, it offers "Separar de
    // amigos" (OnUnjoin). chooseFromMenu shows a menu and gives the item
    // chosen (null for none); tests answer instead.
    std::function<QAction*(QMenu& menu, QPoint global)> chooseFromMenu;
    static QString UnjoinMenuText();
    // Fits a frame's content to the size a drag gave it (its pending
    // resize), then clears the mark.
    void FitResizedFrame(CFrame* frame);

    // With words selected, "Ver en color" switches their pictures between
    // colour and black and white, and the skin-tone button moves them on
    // to the next of the six tones, starting from the first picture of the
    // selection's first word (its own choice, else the defaults). One undo
    // step each; false (nothing done) without a selection, when the
    // program changes its defaults instead.
    bool ToggleColourOfSelection();
    bool CycleSkinToneOfSelection();

    // A double click: ends a line of several segments being drawn; on a
    // rotated frame takes the rotation off (the frame keeps its centre); in
    // text being written selects the word; makes a picture frame take its
    // picture's proportions. Frames whose position is locked keep it.
    bool RemoveRotation(CFrame* frame);
    bool FitPictureFrameToPicture(CFrame* frame);

    // Rotation ("Girar..."): the selected frame, drawn once as a picture
    // with a transparent ground, turned by the angle (degrees) and shown as
    // that picture from then on, its rotated box centred where the frame
    // was; turning it again starts from the unrotated frame. Master
    // elements, lines and groups holding a rotated frame or a line are
    // refused with their message. askRotation asks the angle (90 offered);
    // tests answer instead.
    void OnRotate();
    bool RotateFrame(CFrame* frame, double angle);
    bool RotateFramePicture(CFrame* frame, double angle);
    QImage RenderFramePicture(CFrame* frame);
    static QString RotateRefusal(const CFrame* frame);
    std::function<bool(double* angle)> askRotation;
    // Rotate mode (refused for what cannot turn): the selected frame's
    // corners are round, and dragging one turns the frame about its centre,
    // its outline following the pointer; the release turns the frame by the
    // angle dragged (on from its present angle) and ends the mode, as does
    // a press outside the frame.
    void SetRotateMode(bool on);
    bool IsRotateMode() const { return m_bRotateMode; }
    // The angle (radians, clockwise on the screen) a box has turned by when
    // its corner handle (1, 3, 6 or 8) is at the pointer.
    static double RotationDragAngle(const QRectF& box, int handle, QPointF pointer);

    // Printing. PrintDocument is the print command: the print dialog with
    // the book or pages, sides and reverse choices, then PrintPages.
    // PrintPages prints on the printer given with the application's
    // current print choices (layout, sides, range, reverse): it places the
    // pages on the paper and runs one pass, or, double-sided on a printer
    // that prints one side at a time, the fronts, the prompt to turn the
    // paper over, and the backs. False when nothing was printed because the
    // person cancelled or the printer failed.
    void PrintDocument();
    bool PrintPages(QPrinter& printer);
    // One run of the print loop with m_nPrintPass on the printer, placed
    // by the last PrintPages. Printing to a file, a run after the first
    // asks for its own file. False when cancelled or failed.
    bool RunPrintPass(QPrinter& printer);
    // The page preparation of printed side v: whether the current pass
    // prints it (m_bSkipPrintPage set when not).
    void OnPrepareDC(int side);
    // What printing asks of the person; tests answer instead. The prompt
    // between the fronts and the backs (true to go on); the file of a run
    // that prints to a file after the first (empty to cancel it).
    std::function<bool()> confirmTurnPaper;
    std::function<QString(const QString& suggested)> askPassOutputFile;

    // Handle size in device pixels.
    static constexpr int HandleSize = 7;
    // Whether the drawing going on is a printed page's.
    bool IsPrinting() const { return m_bPrinting; }

    // The text that holds the caret (the document's own text flow when no
    // frame's text is being written) and the frames selected: what the
    // program's commands act on. The selection changes through
    // SelectFrame and ClearFrameSelection only.
    CSubDocument* CurrentText() const { return m_pCurSubDoc; }
    void SetCurrentText(CSubDocument* text) { m_pCurSubDoc = text; }
    const QList<CFrame*>& SelectedFrames() const { return m_listSelFrames; }

signals:
    // The document or the view changed (an edit, a selection).
    void changed();
    // Spoken with highlights: the word heard (its number among those
    // spoken, its text), and the end.
    void wordSpoken(int index, const QString& word);
    void speechEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool bookGuideOnBothPages(const CGuide* guide) const;
    // A guide dragged: one of the document's, or a new one brought from
    // the view's left (vertical) or top (horizontal) edge.
    CGuide* m_pDragGuide = nullptr;
    bool m_bNewGuide = false;
    bool m_bGuideFacing = false;
    bool startGuideDrag(QPoint device);
    bool takeUpPendingGuide(QPoint device);
    // A press on a guide (-1) or at the left (1) or top (2) edge: the guide
    // is dragged once the pointer moves on.
    int m_nPendingGuide = 0;
    CGuide* m_pPendingGuide = nullptr;
    QPoint m_guidePress;
    void dragGuide(QPoint device);
    void dropGuide(QPoint device);

private:
    // The pieces of DrawFrameContent.
    bool isFrameOnDrawnPage(const CFrame* frame) const;
    bool placeFrameRect(const CFrame* frame, QPainter& painter, CRect& rect) const;
    void drawCallout(const CFrame* frame, const CRect& rect, QPainter& painter);
    void drawLineFrame(const CFrame* frame, const CRect& rect, QPainter& painter);
    void drawFrameText(int x, int y, CFrame* frame, const CRect& rect, QPainter& painter);
    CSubDocument* m_pCurSubDoc = nullptr;
    QList<CFrame*> m_listSelFrames;
    // Print state.
    int m_nPrintPass = 3;
    int m_nPrintedPage = 0;
    bool m_bSkipPrintPage = false;
    bool m_bPassPrinted = true;
    double m_dPrintScale = 1.0;
    CRect m_rectPrint;
    CRect m_rectPrint2;
    int m_nPrintPaperWidth = 0;
    int m_nPrintPaperHeight = 0;
    // The document page being printed (the page filter of the drawing).
    int m_nPrintDocPage = 0;

    // Editing state.
    CFrame* m_pTracker = nullptr;
    bool m_bCaretVisible = true;

    // Page geometry and scrolling.
    int m_nCurPage = 1;
    CRect m_rectPage;
    CRect m_rectPage2;
    int m_nPageMarginX = -1;
    int m_nPageMarginY = -1;
    int m_nScrollX = 0;
    int m_nScrollY = 0;
    double m_dZoom = 100.0;
    int m_nZoomStep = 100;
    double m_dPixelsPerInch = 0;
    int m_nViewportExt = 0;
    double m_dScale = 1.0;

    // Painting state.
    QRect m_rectClip;
    bool m_bPrinting = false;
    int m_nDrawDetail = 3;
    bool m_bExportingFrame = false;
    bool m_bCopyingPicture = false;
    bool m_bHideSelectionMarks = false;
    int m_nSnapX = -100000, m_nSnapY = -100000, m_nSnapRight = -100000;
    QList<CGuide*> m_listGuides;

    double paperWidthInches() const;
    double paperHeightInches() const;
    QSize windowLogical(const QSize& window) const;
    void fillBackground(QPainter& painter, const QRect& device);
    void drawPrintZoneRect(QPainter& painter, const CRect& rect, bool red);
    void drawGuides(QPainter& painter);
    bool isPageShown(int page) const;
    void drawCachedPicture(const QString& path, QPainter& painter, const QRectF& target, int black,
                           QList<QPair<qint32, qint32>>* colours, int skin);
    static QCache<QString, QImage>& pictureCache();
    QString resolvedPicture(const QString& stored, int colourMode);
    QHash<QString, QString> m_resolvedPictures;
    // Frames' own scroll bars (children of the viewport), by frame. The
    // frames are only compared, never reached through these keys: a bar
    // whose frame has gone is dropped at the next update.
    QHash<const CFrame*, QScrollBar*> m_frameBars;
    bool m_bFrameBarsPending = false;
    bool scrollsOwnText(const CFrame* frame) const;
    CFrame* frameOfBar(const QScrollBar* bar) const;
    bool m_bInScrollUpdate = false;
    CPicsWord* wordAtCursor(CSubDocument* sub) const;
    // A new picture frame of the picture's shape at a point of the window.
    // A copy of a picture file in the document's embedded-picture folder
    // (the file itself when it cannot be copied).
    QString embeddedCopy(const QString& file);
    // A picture put into a text frame's word at its caret, or into an
    // empty frame, which becomes a picture frame of the picture's shape.
    void placePictureInText(CFrame* under, const QString& path);
    CFrame* newPictureFrame(const QString& path, QPoint device);
    // The picture colour a placed picture gets.
    int placedPictureColour(const CSubDocument* sub) const;
    void layoutAfterEdit(CSubDocument* sub, CParagraph* para);
    // After an edit of the text: the page follows the caret's word, and
    // the view shows the change.
    void showTextChange(const CTextChange& change, bool refresh);
    // The caret left the word whose text is typed anew under its kept
    // picture: that word is looked up again (learnt).
    void leaveTypedWord(CSubDocument* sub);
    void keepSkinTonedPicture(CPicsWord* word);
    // The pieces of a key's handling: an arrow, F11, Delete, a key that
    // types (false when refused), and the copies of an edited master
    // element or of its member.
    void arrowKey(int type, CSubDocument* sub);
    void keepPictureForNewText(CSubDocument* sub);
    void deleteForward(CSubDocument* sub);
    bool typeKey(QChar ch, int type, CSubDocument* sub);
    void followLinkedCopies(CFrame* owner);
    void replaceSpellStretch(const QString& word, bool withChoice);
    // The pieces of a word its frame cut, from start's word to end's, made
    // one word again before a replacement; end then stands in it.
    void joinCutPieces(CParagraph* para, const CTextPos& start, CTextPos& end);
    // A word placed by the spelling window: the paragraph as it was
    // before, where it stood and the misspelt stretch, so that the
    // window's "Deshacer" undoes exactly that replacement.
    struct SpellReplacement {
        std::unique_ptr<CParagraph> paragraph;
        int index = -1;
        CTextPos start;
        CTextPos end;
    };
    std::vector<SpellReplacement> m_spellReplacements;
    CSpellSuggestDlg* m_pSpellDlg = nullptr;
    bool m_bSavedRememberF9 = true;
    // Speech with highlights.
    struct SpokenWord {
        int para = 0;
        int word = 0;
        int spacesBefore = 0;
    };
    QList<SpokenWord> m_spokenWords;
    CSubDocument* m_speechSub = nullptr;
    CTextPos m_speechSelStart;
    CTextPos m_speechSelEnd;
    CTextPos m_speechCursor;
    void onSpokenWord(int spacesBefore);
    void speechFailed();
    void speechUnheard();
    bool m_bToldNoSpeech = false;
    // What F6 or F7 spoke last, for the repeat.
    struct LastSpoken {
        QString word;
        CTextPos from;
        CTextPos to;
        bool sentence = false;
    };
    LastSpoken m_lastSpoken;
    // The sentence at the caret is being heard: at its end the caret goes
    // on past it.
    bool m_bSpeechStepsOn = false;
    CTextPos m_speechSentenceEnd;
    CTextPos afterSentence(const CSubDocument* sub, CTextPos end) const;
    void speakFinishedSentence(CSubDocument* sub);
    // The last sentence of a paragraph (the one Enter has just ended).
    void speakLastSentenceOf(CSubDocument* sub, int paragraph);
    // Rotation by the mouse.
    bool m_bRotateMode = false;
    bool m_bRotating = false;
    int m_nRotateHandle = 0;
    double m_dRotateAngle = 0;
    double m_dRotateGrab = 0;
    QPolygonF m_rotatePolygon;
    void dragRotation(QPoint device);
    void endRotationDrag();
    void onSpeechEnded();
    void lookUp(CSubDocument* sub, CPicsWord* word, CTextPos& at);
    // The right button: refused while something else holds the page; its
    // press and release; whether it holds a table cell's edge.
    bool rightButtonRefused(Qt::MouseButtons buttons) const;
    void rightButtonDown(QPoint device, Qt::MouseButtons buttons);
    // The pieces of a right press: on a side of the selected table cell
    // (true when it was one), in design mode, on a group in writing mode.
    bool rightPressOnCellSide(QPoint device);
    void rightPressInDesign(QPoint device);
    void rightPressOnGroup(CFrame* group, bool wasWhole, QPoint device);
    void rightButtonUp(QPoint device, Qt::MouseButtons buttons);
    void offerFrameMenu(QPoint device);
    bool m_bRightDrag = false;
    // A frame left with no text, no longer being written in, goes (a
    // press elsewhere in writing mode, or a change of mode).
    void dropEmptiedFrame(CFrame* previous);
    void followPage(CPicsWord* word);
    void moveCursorLine(CSubDocument* sub, int direction);
    bool moveCaret(CSubDocument* sub, int command, bool* extend);
    void wordStepRight(CSubDocument* sub);
    void wordStepLeft(CSubDocument* sub);
    void deleteWord(CSubDocument* sub, bool before);
    QList<CPicsWord*> selectedWords();
    const CGraphic* referencePicture() const;
    QPoint subDocOrigin(const CSubDocument* sub) const;
    void saveUndo();
    void applyDrag(QPoint device);
    // The frame's sides as the drag so far puts them (the handle moved,
    // the proportions kept with Shift); false for no handle.
    void dragGrabbedPoint(CFrame* f, int dx, int dy);
    bool draggedSides(const CFrame* frame, int dx, int dy, QRect* sides) const;
    // The frame at its dragged place and size, its content laid out for it.
    void placeDraggedFrame(CFrame* frame, const QRect& box);
    bool isResizeTooSmall(const CFrame* frame, int width, int height) const;
    // A turned picture frame dragged by a corner of its box: the box keeps
    // its shape, the frame inside grows or shrinks with it; a box whose
    // sides would both be 450 twips or less ends the drag.
    void resizeTurnedFrame(CFrame* frame, int dy);
    QSize m_dragTurnedBox;
    void mirrorFrame(CFrame* frame, bool across, bool down);
    void moveMasterCopies(CFrame* frame, int dx, int dy);
    // A drag that reached a frame's smallest size stays there until the
    // button is let go.
    bool m_bDragStopped = false;
    // The frame whose move bars are shown (kept by the view, not in the
    // document: a saved frame never says the pointer was over it).
    CFrame* m_pHoverFrame = nullptr;
    void setHoverFrame(CFrame* frame);
    void updateHover(QPoint device);
    bool m_bBandSelecting = false;
    // The point of a line of several segments being dragged, and where it
    // was at the press.
    int m_nGrabbedPoint = -1;
    QPoint m_ptGrabbedStart;
    void grabPolylinePoint(CFrame* frame, QPoint device);
    void fitPolylineToPoints(CFrame* frame);
    // The keys held with the last mouse move of a drag (Shift keeps a
    // picture frame's or table's proportions).
    Qt::KeyboardModifiers m_dragModifiers;
    QRect m_rectBand;
    // The drag has changed the frame beyond what its rectangle tells (it
    // turned over, or the view scrolled it along).
    bool m_bFrameDragged = false;
    // Scrolling at the edge: the timer, the way (-1 or 1, on one axis),
    // the last pointer and the pointer an edge scroll began at.
    QTimer* m_pEdgeTimer = nullptr;
    int m_nEdgeDx = 0;
    int m_nEdgeDy = 0;
    QPoint m_ptEdgeMouse;
    QPoint m_ptLastMouse;
    void stopAutoScroll();
    void afterSnapshot();
    void drawCaret(QPainter& painter);
    void handleKey(QKeyEvent* event);
    // One of the view's own shortcuts (Ctrl+Z, Ctrl+C, PageDown, F7 ...).
    void runViewShortcut(int command);
    // What a press of the left button starts, decided in this order: a
    // corner of a frame in rotate mode turns it, the line tool draws, the
    // frame tool draws a frame, a handle of the selected frame resizes or
    // moves it, an empty place starts a band, Ctrl with a table's cell
    // adds the cell, Ctrl again on the frame selected alone goes to the
    // frame under it, Ctrl with another frame adds it, and otherwise the
    // frame is selected (its text takes the caret, or it is taken whole).
    enum class PressGesture {
        TurnCorner,
        DrawLine,
        DrawFrame,
        GrabHandle,
        EmptyPlace,
        AddCell,
        CycleFrames,
        AddFrame,
        SelectFrame
    };
    struct PressTarget {
        CFrame* frame = nullptr;
        CFrame* previous = nullptr; // the frame written in before (writing mode)
        int handle = NoHandle;
    };
    void startPress(QPoint device);
    PressGesture pressGesture(QPoint device, bool ctrl, PressTarget& target);
    void pressTurnCorner(QPoint device, int corner);
    void pressLineTool(QPoint device);
    void pressHandle(QPoint device, int handle);
    void pressEmptyPlace(QPoint device, CFrame* previous);
    void pressAddCell(CFrame* cell);
    void pressAddFrame(CFrame* frame);
    void pressCycleFrames(QPoint device, CFrame* top);
    void pressFrame(QPoint device, CFrame* frame, CFrame* previous);
    // The moves and releases of the gestures: the rubber line and band,
    // the pointer's shape over the selected frame, a frame or selection
    // dragged; a line, a new frame or a drag let go.
    void moveRubberLine(QPoint device);
    void showPointerShape(QPoint device);
    void moveRubberBand(QPoint device);
    void moveDragged(QPoint device, Qt::MouseButtons buttons);
    void releaseLine(QPoint end);
    void releaseNewFrame(QPoint device);
    void releaseDrag(QPoint device);
    // The frame Ctrl+clicks reached last among overlapping frames (its
    // index in the page's list), -1 when no such walk is going on.
    int m_nCycleIndex = -1;
    int m_nDragMode = 0;
    QPoint m_dragStart;
    QRect m_dragRect;
    bool m_bSelecting = false;
    bool m_bDrawingFrame = false;
    QRect m_rectNewFrame;
    // The line tool: the start of the line being drawn (device), armed
    // after a click that did not drag; the rubber line's end.
    bool m_bLineArmed = false;
    bool m_bDrawingLine = false;
    QPoint m_lineStart;
    QPoint m_lineEnd;
    int pageAtDevice(QPoint device, QPoint* pagePoint) const;
    // The page a band of the window lies on, and its corners on that page.
    int bandOnPage(const QRect& device, QPoint* topLeft, QPoint* bottomRight) const;
    QPointer<QWidget> m_pCalloutPalette;
    QPointer<QWidget> m_pColoursPalette;
    void pickColour(QPoint device);
    // The line of several segments being drawn (the tool for several).
    CFrame* m_pLineInProgress = nullptr;
    CFrame* addLineSegment(QPoint fromDevice, QPoint toDevice);
    void drawNewFrameBand(QPainter& painter);

    bool copyFrames();
    void drawFrameInto(CFrame* frame, QImage& image, double scale);
    QString selectedPieces(QList<CProgramClipboard::StyledPiece>* pieces) const;
    void afterFormat(const QList<CSubDocument*>& changed, int undoPos);
    void pageChanged();
    void clearPageClipboard();
    CFrame* copyFrameToPage(CFrame* source, int page, int locks, bool childLocks, int sourceTop = -1);
    void afterPageCopies();
    bool askPageCopyRequest(CPageCopyRequest& request, bool withMaster);
    bool askTableRequest(CTableRequest& request);
    bool askTableSizeRequest(CTableSizeRequest& request);
    void afterTableCommand(CFrame* table);
    void stretchToPage(bool across);
    // The frame's text takes the caret at the point.
    void enterFrameText(CFrame* frame, QPoint device);
    // A table cell's side dragged (the distance applied so far).
    void dragCellEdge(CFrame* table, CFrame* cell, int dx, int dy);
    QPoint m_cellDragApplied;
    bool askMasterRequest(CMasterRequest& request);
    // The page clipboard: copies of the frames of the page copied, with
    // that page's top.
    QList<CFrame*> m_listPageFrames;
    QList<int> m_pageClipboardTops;
    bool askYesNoQuestion(const QString& text);
    void tellPerson(const QString& text);
    // Printing.
    CPrintPass currentPrintPass() const;
    void drawPrintedSide(QPainter& painter, const CPrintPass& pass, int side);
    int m_nPrintDx = 0;
    int m_nPrintDy = 0;
    int m_nPrintResX = 0;
    int m_nPrintResY = 0;
    bool m_bPrintedToFile = false;

    CSymCoreDoc* m_pDoc = nullptr;
};
