#pragma once
#include <QWidget>

// The thin bar on a stage's inner edge, the edge that faces the document.
// In design mode a press on it starts resizing the stage. It is drawn in
// the environment window's own colour, at an opacity a stage marker changes
// while it fades.
class WStageResizeBar : public QWidget
{
    Q_OBJECT
public:
    explicit WStageResizeBar(QWidget* parent = nullptr);
    WStageResizeBar(QWidget* parent, const WStageResizeBar& other);

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity) { m_opacity = opacity; }
    // The bar is this share of the smaller side of the environment thick.
    double thicknessFactor() const { return m_thicknessFactor; }
    void setThicknessFactor(double factor) { m_thicknessFactor = factor; }

signals:
    // A press in design mode: the owning environment resizes the stage.
    void resizeRequested();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    double m_opacity = 1.0;
    double m_thicknessFactor = 0.01;
};
