#pragma once
#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// The transparent overlay over the main window while the user draws a
// link from a grid cell to another grid or tray: it reports the first
// click (where the link starts), the release at the end of a drag of more
// than 20 pixels (where it ends) and the user's abort (right button or
// Escape, after which it deletes itself), and draws a dashed line with an
// arrow head from the start to the pointer.
class WLinkCreatorWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
public:
    explicit WLinkCreatorWidget(QWidget* parent);
    ~WLinkCreatorWidget() override;

    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& colour);

    // Global points, kept in the widget's coordinates; (0, 0) means none.
    void setStartPoint(const QPoint& globalPoint);
    void setEndPoint(const QPoint& globalPoint);
    QPoint startPoint() const { return m_start; }
    QPoint endPoint() const { return m_end; }

    void setSourceDrawable(QObject* source) { m_source = source; }
    QObject* sourceDrawable() const { return m_source; }

signals:
    void clickStart(const QPoint& globalClickPoint);
    void clickEnd(const QPoint& globalClickPoint);
    void linkCreationAbort();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasStart() const { return !m_start.isNull(); }

    QColor m_lineColor = QColor(0, 150, 0, 255);
    QPoint m_start;
    QPoint m_end;
    QPointer<QObject> m_source;
};
