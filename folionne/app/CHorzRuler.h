#pragma once
#include <QWidget>

class CParagraph;
class CSymCoreView;

// The ruler along the top of a document's page: centimetres from 0 to 75,
// a mark at each centimetre and half centimetre, at the page's zoom. In
// design mode (or with no ordinary text frame being written) it counts
// from the page's left edge; while text is written in an ordinary frame it
// counts from the start of the paragraph's text and shows the paragraph's
// tab stops as orange triangles, which are dragged along the ruler (never
// nearer than 50 pixels to a neighbour), added with a right click on an
// empty place and taken away with a right click on a stop.
class CHorzRuler : public QWidget
{
    Q_OBJECT
public:
    explicit CHorzRuler(CSymCoreView* view, QWidget* parent = nullptr);

    // Reads the paragraph's text start and tab stops again and repaints.
    void Refresh();
    // The text start and stops (pixels from it; -1 empty) of the last
    // refresh; -1 and empty while the ruler counts from the page.
    int TextOrigin() const { return m_nTextOrigin; }
    QList<int> TabStops() const;
    // The page's left edge and one centimetre, in the ruler's pixels.
    int PageLeft() const;
    double PixelsPerCentimetre() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The paragraph whose stops are shown, or null (design mode, no text,
    // a frame that is not an ordinary text frame).
    CParagraph* currentParagraph() const;
    // The stop within 5 pixels of d (pixels from the text start), or -1.
    int stopNear(int d) const;
    // The ruler's stops into the paragraph, which is laid out again.
    void storeStops();

    CSymCoreView* m_view;
    // The page's viewport, whose repaints the ruler follows: only compared
    // with, never called, since its events still come while the view that
    // holds it is being destroyed.
    const QObject* m_viewport;
    int m_nTextOrigin = -1;
    int m_nTabs[10];
    int m_nGrabbedTab = -1;
    bool m_bDragging = false;
};
