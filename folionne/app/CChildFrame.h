#pragma once
#include <QMdiSubWindow>

#include <memory>

class CHorzRuler;
class CPageBar;
class CVertRuler;
class CSymCoreDoc;
class CSymCoreView;

// A document's window inside the main frame: it owns the document and
// shows it in its page view, with the page bar below and the rulers (when
// shown) along the page's top and left. Closing it asks to save a changed document
// first; a cancelled or failed save keeps it open.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit CChildFrame(std::unique_ptr<CSymCoreDoc> doc, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CSymCoreDoc* Document() const { return m_doc.get(); }
    CSymCoreView* View() const { return m_view; }
    // The page bar at the window's foot.
    CPageBar* PageBar() const { return m_pPageBar; }
    // The page bar made again for the button set and size in force.
    void RebuildPageBar();
    // The rulers along the page's top and left edges, shown or hidden.
    CHorzRuler* HorizontalRuler() const { return m_pHRuler; }
    CVertRuler* VerticalRuler() const { return m_pVRuler; }
    void ShowRulers(bool show);
    bool RulersShown() const;
    // The title from the document's (after a save as, a new name).
    void UpdateTitle();
    // Tells the program what the document keeps of its view when it is
    // saved (the zoom): called before every save of this window's document.
    void NoteViewState() const;
    // The zoom steps (+1 in, -1 out) that lead from the fitted page to a
    // view's zoom value (100 is the fitted page itself).
    static int ZoomSteps(double zoom);
    // The picture chosen in the picture browser goes onto the page at a
    // point of the view; the choice is then used up. False when there was
    // no choice or its file has gone.
    bool PlacePendingPicture(const QPoint& point);
    // The autosave of a copy that died, which this document was restored
    // from: removed once this copy has its own autosave of it, or once the
    // document is closed.
    QString m_strRecoveredFrom;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<CSymCoreDoc> m_doc;
    CSymCoreView* m_view = nullptr;
    // The view's viewport, watched for clicks that place a picture: only
    // compared with, never called, since its events still come while the
    // view is being destroyed.
    const QObject* m_viewport = nullptr;
    CPageBar* m_pPageBar = nullptr;
    CHorzRuler* m_pHRuler = nullptr;
    CVertRuler* m_pVRuler = nullptr;
    QWidget* m_pRulerCorner = nullptr;
};
