#pragma once
#include "CArchiveObject.h"
#include "CRect.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CInstructions;
class CSubDocument;
class CSymCoreDoc;
struct CFontEntry;

// A box on a page: a text frame, a picture frame, a group or table of
// frames, a line, a callout or a rotated frame. Every frame owns its own
// subdocument (its text, or a group's members).
class CFrame : public CArchiveObject
{
public:
    // What picture the frame shows: none (a text frame), a picture file
    // of its own (PictureFile), or a picture given to its empty text
    // (FilledByPicture); stored as the number.
    enum PictureKind { NoPicture = 0, PictureFile = 1, FilledByPicture = 2 };
    CFrame();
    ~CFrame() override;

    const char* ClassName() const override { return "CFrame"; }
    void Serialize(CArchive& ar) override;
    CArchiveObject* Clone() const override;

    void FreePicture();
    void DeleteContent();
    void CreateContent(int borderColour, int fillColour, int lineColour, int borderWidth, int lineThickness,
                       int cornerRadius, int side1 = 1, int side2 = 1, int side3 = 1, int side4 = 1);
    void UpdateContentBounds();
    int GetWidth() const { return m_bRotated ? m_nRotatedWidth : m_nWidth; }
    int GetHeight() const { return m_bRotated ? m_nRotatedHeight : m_nHeight; }
    // The origin offset and the size of the area that holds the text.
    void GetTextArea(int offset[2], int size[2]) const;
    int TextInset() const;
    // How far (points) the text of a frame with its own scroll bar can be
    // scrolled up inside it: 0 when it fits its text area, for a frame
    // without the bar (its text is refitted or the frame grows), and for a
    // frame that shows no text of its own (a line, picture, group, table,
    // callout or turned frame).
    int ContentScrollRange() const;
    bool IsPlainFrame() const;
    bool IsTableCell() const;
    void SetPageIndex();
    void CopyFrom(const CFrame& source, int pageIndex);
    void ApplyDefaultStyle();
    void SetBounds(int w, int h, bool shrink, bool grow);
    void FitPicture(int w, int h);
    void ScalePoints();
    void CreateLinePoints();
    void AddLinePoint(int flags, int w, int h, int x, int y);
    void CollectFonts(QList<CFontEntry>& styles);

    // Groups, tables and snapping.
    void Reparent(CSubDocument* newParent, CSubDocument* oldParent, int where);
    bool IsInGroup() const;
    // The group a frame stands for: itself when it holds members, else the
    // group holding it; null for a frame on its own (or no frame).
    static CFrame* GroupOf(CFrame* frame);
    void FitGroupToChildren();
    void CollectGuideLines();
    int SnapX(int x) const;
    int SnapY(int y) const;
    void SnapChildrenToGuides();
    void ScaleChildren(int w, int h);
    // Joins this frame (or its group's members) with another into one
    // group; 1 when something was joined.
    int JoinFrame(CFrame* other);
    // Takes this member out of its group, or releases a group's members;
    // with a link id of 0 or more each released member gets a new one.
    void Unjoin(int linkId);
    // Copies this frame's text to its linked copies on other pages.
    void SyncLinkedFrames();
    void DragChildrenHorizontally(CFrame* cell, int dx, bool keepLeft);
    void DragChildrenVertically(CFrame* cell, int dy, bool keepTop);
    void FlipChildren(bool vertical, bool horizontal);

    // Tables. A table's cells lie on the grid of their collected edges, in
    // the table's content coordinates. The table holding this cell, or
    // null.
    CFrame* OwnerTable() const;
    // Columns and rows as the table commands count them: the stored count,
    // or the table's size over the cell's, rounded.
    int TableColumnCount(const CFrame* cell) const;
    int TableRowCount(const CFrame* cell) const;
    // Whether a cell reaches over the vertical (x) or horizontal (y) line
    // at value: a new row or column cannot go there, nor one be deleted.
    bool CellCrossesLine(int value, bool vertical) const;
    // A row (or column) of empty cells before or after the cell's, the
    // cells from there on moved aside by one row's height (column's width);
    // returns the cells added.
    QList<CFrame*> InsertTableLine(CFrame* cell, bool columns, bool after);
    // Takes out the row (column) starting where the cell starts; the cells
    // after it close up, and a cell starting there that spans further
    // loses that one row (column). Returns the cells taken out, no longer members;
    // the caller deletes them.
    QList<CFrame*> DeleteTableLine(CFrame* cell, bool columns);
    // The cells whose centre lies in the box round the selected cells
    // become one: the first of them takes the box; the others are taken
    // out and returned for the caller to delete.
    QList<CFrame*> MergeTableCells(const QList<CFrame*>& selected);
    // A merged cell is parted again into the grid cells it covers (cells
    // first snapped to the grid); returns the cells added, none when the
    // grid is full.
    QList<CFrame*> SplitTableCell(CFrame* cell);
    QList<int> GridLines(bool columns, const CFrame* cell) const;
    // A copy of the cell with its look and no text, added to this table.
    CFrame* EmptyCellCopy(const CFrame& cell, int left, int top, int width, int height);
    void FitTableToCells(int columns, int rows);
    // A table that is a master element: its copies on other pages take its
    // cells, size and counts as they are now.
    void SyncLinkedTable();

    // Rotation. The page view renders the frame into a PNG with
    // transparency and hands it over here.
    // Drops the frame's rotated box: the frame is shown unrotated again, at
    // the place of the unrotated frame inside the box it had.
    void DropRotatedBox();
    // Turns the rendered frame by angle degrees and stores the result in
    // the document's rotated-picture folder: on screen as "<n>rotated.png"
    // under the document's next number, which the frame then shows in its
    // rotated box; while printing as the print picture beside it.
    // unitsPerPixel converts the picture's pixels to page units, divided
    // by scale (the print pictures' finer scale). The frame's position is
    // left at the unrotated frame; the caller centres the new box on it.
    // On failure nothing is written, a frame being rotated on screen stays
    // unrotated (without a rotated box, so the caller moves nothing), a
    // failed print picture leaves the screen picture as it was, and error
    // says why.
    bool StoreRotatedPicture(CSymCoreDoc& doc, const QByteArray& framePng, double angle, double unitsPerPixel,
                             bool printing, int scale, QString* error);

    // The frame's own text (a group's members), owned; a frame made without content takes one here.
    CSubDocument* Content() const { return m_pSubDoc; }
    void SetContent(CSubDocument* value) { m_pSubDoc = value; }
    // The frame's own size; GetWidth and GetHeight give the drawn size (the turned box's while the
    // frame is turned).
    int Width() const { return m_nWidth; }
    void SetWidth(int value) { m_nWidth = value; }
    int Height() const { return m_nHeight; }
    void SetHeight(int value) { m_nHeight = value; }
    // The frame's origin in the text that holds it.
    int Left() const { return m_nLeft; }
    void SetLeft(int value) { m_nLeft = value; }
    int Top() const { return m_nTop; }
    void SetTop(int value) { m_nTop = value; }
    // The text whose frame list holds the frame (not owned).
    CSubDocument* Parent() const { return m_pParent; }
    void SetParent(CSubDocument* value) { m_pParent = value; }
    // The page the frame stands on.
    int Page() const { return m_nPage; }
    void SetPage(int value) { m_nPage = value; }
    // The view's selection state of the frame (not stored).
    int SelectionState() const { return m_nSelState; }
    void SetSelectionState(int value) { m_nSelState = value; }
    // Frames sharing a link id of 0 or more are linked copies (a master element on several pages);
    // -1 none.
    int LinkId() const { return m_nMasterId; }
    void SetLinkId(int value) { m_nMasterId = value; }
    // Of a master element: 1 left pages, 2 right pages, 3 all; 0 none.
    int MasterSide() const { return m_nMasterSide; }
    void SetMasterSide(int value) { m_nMasterSide = value; }
    // What picture the frame shows (PictureKind).
    int PictureMode() const { return m_bPictureFrame; }
    void SetPictureMode(int value) { m_bPictureFrame = value; }
    // The frame holds other frames in its content (a group or table).
    int HasChildren() const { return m_bHasChildren; }
    void SetHasChildren(int value) { m_bHasChildren = value; }
    int IsTable() const { return m_bTable; }
    void SetTable(int value) { m_bTable = value; }
    // A table's column and row counts, as stored.
    int Columns() const { return m_nColumns; }
    void SetColumns(int value) { m_nColumns = value; }
    int Rows() const { return m_nRows; }
    void SetRows(int value) { m_nRows = value; }
    // The frame may not be moved or resized, or its content changed, by the user.
    int IsPositionLocked() const { return m_bLockPosition; }
    void SetPositionLocked(int value) { m_bLockPosition = value; }
    int IsContentLocked() const { return m_bLockContent; }
    void SetContentLocked(int value) { m_bLockContent = value; }
    // The frame keeps its size when its text grows.
    int IsFixedSize() const { return m_bFixedSize; }
    void SetFixedSize(int value) { m_bFixedSize = value; }
    // Stored value E: 0 lets a fixed frame refit its overflowing text; otherwise its text scrolls
    // under a scroll bar of its own.
    int HasScrollBar() const { return m_bScrollBar; }
    void SetScrollBar(int value) { m_bScrollBar = value; }
    // How far the text is scrolled up inside the frame, in points (the view's, not stored).
    int ContentScroll() const { return m_nScrollV; }
    void SetContentScroll(int value) { m_nScrollV = value; }
    // A line frame, drawn through its points (a polyline's points can be dragged), its width,
    // colour, arrowheads, style and direction.
    int IsLine() const { return m_bLine; }
    void SetLine(int value) { m_bLine = value; }
    int IsPolyline() const { return m_bPolyline; }
    void SetPolyline(int value) { m_bPolyline = value; }
    int LineWeight() const { return m_nLineWeight; }
    void SetLineWeight(int value) { m_nLineWeight = value; }
    int LineFrameColour() const { return m_crLineColour; }
    void SetLineFrameColour(int value) { m_crLineColour = value; }
    int Arrowheads() const { return m_nArrowFlags; }
    void SetArrowheads(int value) { m_nArrowFlags = value; }
    int LineStyle() const { return m_nLineStyle; }
    void SetLineStyle(int value) { m_nLineStyle = value; }
    int LineDirection() const { return m_nDragAxis; }
    void SetLineDirection(int value) { m_nDragAxis = value; }
    // The look: fill and border colours, border width, corner radius, outline thickness and colour
    // (-1 none), inner spacing.
    int FillColour() const { return m_crFill; }
    void SetFillColour(int value) { m_crFill = value; }
    int BorderColour() const { return m_crBorder; }
    void SetBorderColour(int value) { m_crBorder = value; }
    int BorderWidth() const { return m_nBorderWidth; }
    void SetBorderWidth(int value) { m_nBorderWidth = value; }
    int CornerRadius() const { return m_nCornerRadius; }
    void SetCornerRadius(int value) { m_nCornerRadius = value; }
    int LineThickness() const { return m_nLineThickness; }
    void SetLineThickness(int value) { m_nLineThickness = value; }
    int LineColour() const { return m_crLine; }
    void SetLineColour(int value) { m_crLine = value; }
    int InnerSpacing() const { return m_nInternalSpace; }
    void SetInnerSpacing(int value) { m_nInternalSpace = value; }
    // The frame and its picture mirrored.
    int IsFlippedVertically() const { return m_bFlipVert; }
    void SetFlippedVertically(int value) { m_bFlipVert = value; }
    int IsFlippedHorizontally() const { return m_bFlipHorz; }
    void SetFlippedHorizontally(int value) { m_bFlipHorz = value; }
    // Of the text in a fixed-size frame: 0 top, 1 middle, 2 bottom.
    int VerticalAlignment() const { return m_nVertAlign; }
    void SetVerticalAlignment(int value) { m_nVertAlign = value; }
    // The default size choice of the frame's words.
    int DefaultSizeChoice() const { return m_nNewPictureMode; }
    void SetDefaultSizeChoice(int value) { m_nNewPictureMode = value; }
    // A callout: its bubble picture, shape and mirroring.
    int IsCallout() const { return m_bCallout; }
    void SetCallout(int value) { m_bCallout = value; }
    const QString& CalloutFile() const { return m_strCalloutFile; }
    void SetCalloutFile(const QString& value) { m_strCalloutFile = value; }
    int CalloutShape() const { return m_nCalloutShape; }
    void SetCalloutShape(int value) { m_nCalloutShape = value; }
    int IsCalloutFlippedHorizontally() const { return m_bCalloutFlipHorz; }
    void SetCalloutFlippedHorizontally(int value) { m_bCalloutFlipHorz = value; }
    int IsCalloutFlippedVertically() const { return m_bCalloutFlipVert; }
    void SetCalloutFlippedVertically(int value) { m_bCalloutFlipVert = value; }
    // A turned frame: its angle, the pictures that show it on screen and in print, and its box.
    double Rotation() const { return m_dRotation; }
    void SetRotation(double value) { m_dRotation = value; }
    const QString& RotatedFile() const { return m_strRotatedFile; }
    void SetRotatedFile(const QString& value) { m_strRotatedFile = value; }
    const QString& RotatedPrintFile() const { return m_strRotatedPrintFile; }
    void SetRotatedPrintFile(const QString& value) { m_strRotatedPrintFile = value; }
    int RotatedWidth() const { return m_nRotatedWidth; }
    void SetRotatedWidth(int value) { m_nRotatedWidth = value; }
    int RotatedHeight() const { return m_nRotatedHeight; }
    void SetRotatedHeight(int value) { m_nRotatedHeight = value; }
    int IsRotated() const { return m_bRotated; }
    void SetRotated(int value) { m_bRotated = value; }
    // The size at the last scaling of the children.
    int ReferenceWidth() const { return m_nLastWidth; }
    void SetReferenceWidth(int value) { m_nLastWidth = value; }
    int ReferenceHeight() const { return m_nLastHeight; }
    void SetReferenceHeight(int value) { m_nLastHeight = value; }
    // 1 a text frame, 2 an object frame (picture, line or group).
    int ContentKind() const { return m_nContentKind; }
    void SetContentKind(int value) { m_nContentKind = value; }
    // Working values, not stored.
    int IsResizePending() const { return m_bResizePending; }
    void SetResizePending(int value) { m_bResizePending = value; }
    int IsScaled() const { return m_bScaled; }
    void SetScaled(int value) { m_bScaled = value; }
    int FitToggle() const { return m_bFitToggle; }
    void SetFitToggle(int value) { m_bFitToggle = value; }
    // The picture library's image of the frame.
    int FramePictureSize() const { return m_nFramePictureSize; }
    void SetFramePictureSize(int value) { m_nFramePictureSize = value; }
    const QByteArray& FramePicture() const { return m_framePicture; }
    void SetFramePicture(const QByteArray& value) { m_framePicture = value; }
    int IsHover() const { return m_bHover; }
    void SetHover(int value) { m_bHover = value; }
    // A group's or table's grid edges (CollectGuideLines).
    const QList<int>& EdgesX() const { return m_edgesX; }
    const QList<int>& EdgesY() const { return m_edgesY; }
    // The points of a line frame, owned.
    const QList<CInstructions*>& Points() const { return m_points; }
    void AppendPoint(CInstructions* point) { m_points.append(point); }
    // Stored values with no other use.
    int SideValue(int index) const { return m_nSideValues[index]; }
    void SetSideValue(int index, int value) { m_nSideValues[index] = value; }
    int StoredValueR() const { return m_nFrameValue5; }
    void SetStoredValueR(int value) { m_nFrameValue5 = value; }

private:
    // Every value the archive keeps of a frame, in the order of its
    // record: field(value of f, the same value of from) for each; the
    // record and the copy both walk this one list. Fields has operators
    // for int, QString and CRect values and rotation(f, from) for the
    // rotation, a double kept with the integer it was read as.
    template <class Fields> static void storedValues(CFrame& f, const CFrame& from, Fields& field);

    QList<CInstructions*> m_points;
    QByteArray m_framePicture;
    int m_nFramePictureSize = 0;
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nInternalSpace = 0;
    int m_nLastHeight = -1;
    int m_nLastWidth = -1;
    // The frame's own text (a group's members), owned: made with the frame
    // (CreateContent, a copy or a read) and deleted with it; never shared.
    CSubDocument* m_pSubDoc = nullptr;
    int m_crFill = 0xFFFFFF;
    int m_crBorder = 0x00C8FF;
    int m_bFixedSize = 1;
    int m_nCornerRadius = 0;
    int m_nLineThickness = 1;
    int m_nSideValues[4] = {1, 1, 1, 1};
    int m_nBorderWidth = 200;
    int m_nLeft = 0;
    int m_nTop = 0;
    // The text that holds the frame (not owned).
    CSubDocument* m_pParent = nullptr;
    // Stored value E: 0 lets a fixed frame refit its overflowing text;
    // otherwise a fixed frame keeps its size and its text scrolls inside
    // it under a scroll bar of its own.
    int m_bScrollBar = 0;
    // How far the text is scrolled up inside the frame, in points (the
    // view's, not stored: a frame opens with its text at the top).
    int m_nScrollV = 0;
    int m_crLine = 0;
    int m_nPage = 0;
    // What picture the frame shows (PictureKind, stored as the number).
    int m_bPictureFrame = NoPicture;
    int m_bHasChildren = 0;
    int m_bHover = 0;
    int m_bFlipVert = 0;
    int m_bFlipHorz = 0;
    int m_nMasterId = -1;
    int m_bLockPosition = 0;
    int m_bLockContent = 0;
    int m_bLine = 0;
    int m_nLineWeight = 2;
    int m_crLineColour = 0;
    int m_nArrowFlags = 0;
    int m_nLineStyle = 0;
    int m_nNewPictureMode = 0;  // the default size choice of the frame's words
    int m_nVertAlign = 0;
    int m_bCallout = 0;
    QString m_strCalloutFile;
    int m_nCalloutShape = 1;
    int m_bCalloutFlipHorz = 0;
    int m_bCalloutFlipVert = 0;
    double m_dRotation = 0.0;
    int m_nRotationX1000 = 0;
    QString m_strRotatedFile;
    QString m_strRotatedPrintFile;
    int m_nRotatedWidth = 0;
    int m_nRotatedHeight = 0;
    int m_bRotated = 0;
    int m_nContentKind = 2;
    int m_bPolyline = 0;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_bTable = 0;
    int m_nMasterSide = 0;
    CRect m_rcView[3];
    int m_nDragAxis = 0;  // line direction: 0 free, 1 vertical, 2 horizontal
    int m_nFrameValue5 = 0;
    int m_nReserved[16] = {};
    QString m_strFrameText[19];
    CRect m_rcFrame[4];
    // A group's or table's grid: the sides of its members, across (x)
    // and down (y), sorted, those closer than 100 twips taken as one
    // (CollectGuideLines); not stored.
    QList<int> m_edgesY;
    QList<int> m_edgesX;

    // Working values, not stored.
    int m_nSelState = 1;
    int m_bScaled = 0;
    int m_bFitToggle = 0;
    int m_bResizePending = 0;
};
