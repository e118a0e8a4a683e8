#pragma once
#include "WBorderLayout.h"
#include "WDrawableWidget.h"

#include <QColor>
#include <QPointer>

class QDropEvent;
class WAbstractStackable;
class WStageFrame;
class WStageResizeBar;

// One strip along an edge of an environment window: a drawable widget whose
// tree holds one stage frame, on which the environment's grids, trays and
// stacks are placed. Its thickness is a share of the environment (its
// percent size), imposed as the widget's minimum height or width. Its
// contents are scaled so that the band of the frame that holds stackables
// (the effective rectangle) always fills the strip along its length,
// centred across it. A thin bar on the inner edge starts resizing in design
// mode, and a link dragged from a cell onto a stackable of the stage makes
// that stackable the link's target.
class WStage : public WDrawableWidget
{
    Q_OBJECT
    Q_PROPERTY(double percentSize READ percentSize WRITE setPercentSize)
public:
    WStage(QWidget* parent, WBorderLayout::Position position, Qt::WindowFlags flags = Qt::WindowFlags(),
           QColor colour = defaultColor());
    // A copy of another stage with its drawable tree.
    WStage(const WStage& other, bool deep, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WStage() override;

    static double defaultStageSize(Qt::Orientation orientation);
    static QColor defaultColor();

    WBorderLayout::Position position() const { return m_position; }
    Qt::Orientation orientation() const;
    static Qt::Orientation orientationOf(WBorderLayout::Position position);
    double percentSize() const { return m_percentSize; }
    void setPercentSize(double percent) { m_percentSize = percent; }
    double minimumPercentSize() const { return m_minimumPercentSize; }
    // Recomputes and returns the smallest percent size that still shows
    // every stackable.
    double updateMinimumSize() { return calculateMinimumPercentSize(); }
    int stageFlags() const { return m_flags; }
    void setStageFlags(int flags) { m_flags = flags; }

    // The frame's background when there is a frame, else the stage colour.
    QColor stageColour() const;
    QRect effectiveRect() const;
    void setCurrentEffectiveRect(const QRect& rect);
    WStageFrame* stageFrame() const;
    void setStageFrame(WStageFrame* frame);
    WStageResizeBar* resizeBar() const;

    virtual void resizeTo(double percent, bool noSignal);
    virtual double calculateMinimumPercentSize();
    // The widget size the percent size asks for in the parent.
    virtual QSize recalculateSize() const;
    // The rectangle the frame fills for a contents size (the widget's
    // contents size when a component is negative), less the bar.
    virtual void getDrawableRect(QRect& rect, const QSize& size) const;
    virtual void layoutStage();
    // The stackable a dragged link would be dropped on, or null.
    virtual WAbstractStackable* getStackableForLinkDrop(QDropEvent* event);

signals:
    void southEastResize(bool vertical, int pixelDifference);
    void smartScaleRequired(QRect effectiveRect);

public slots:
    virtual void applySizeConstraints();
    virtual void setHighlight();
    virtual void clearHighlight();
    virtual void doSmartResize(const QRect& effectiveRect);

protected slots:
    virtual void positionResizeBar();
    virtual void adjustDrawables(bool vertical, int csDifference);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // The widget whose size the percent size is a share of.
    QWidget* sizeReference() const;
    void createResizeBar();

private:
    void connectUp();
    void findDrawablesForMemberPointers();

    WBorderLayout::Position m_position;
    double m_percentSize;
    QColor m_colour;
    int m_flags = 0;
    double m_minimumPercentSize = 0.1;
    QPointer<WStageFrame> m_frame;
    QPointer<WStageResizeBar> m_bar;
};
