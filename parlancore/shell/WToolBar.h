#pragma once
#include <QColor>
#include <QToolBar>

class QMainWindow;

// The tool bar of every configurable tool bar: it may be shown only in
// design mode, remembers the area it was last sent to, moves between areas
// with an optional break, paints a highlight frame, takes a background
// colour and lays its buttons out again when its icon size changes.
class WToolBar : public QToolBar
{
    Q_OBJECT
    Q_PROPERTY(bool designerOnly READ designerOnly WRITE setDesignerOnly)
public:
    explicit WToolBar(QWidget* parent = nullptr);
    // The title is both the window title and the object name.
    WToolBar(const QString& title, QWidget* parent = nullptr);
    ~WToolBar() override;

    // Offers the tool bar to the tool-bar customisation as a default one.
    void setConfigurable();
    bool designerOnly() const { return m_designerOnly; }
    void setDesignerOnly(bool designerOnly);
    bool highlight() const { return m_highlight; }
    bool requestedVisible() const { return m_requestedVisible; }
    // The area the main window reports, or the remembered one outside a
    // main window.
    Qt::ToolBarArea currentToolBarArea() const;
    QMainWindow* getParentMainWindow() const;

signals:
    void toolBarVisible(bool visible);

public slots:
    void repositionButtons();
    void setColor(const QColor& color);
    void setHighlight(bool highlight);
    void setHighlight() { setHighlight(true); }
    // Records the request; a designer-only tool bar stays hidden in use mode.
    void setVisible(bool visible) override;
    void moveToToolBarArea(Qt::ToolBarArea area, bool insertBreakBefore);
    void moveToToolBarArea(Qt::ToolBarArea area) { moveToToolBarArea(area, false); }
    void applicationModeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlight = false;
    bool m_designerOnly = false;
    bool m_requestedVisible = false;
    Qt::ToolBarArea m_area = Qt::NoToolBarArea;
};
