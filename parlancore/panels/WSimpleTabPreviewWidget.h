#pragma once
#include <QWidget>

// A small picture of a paragraph showing where its tab stops fall: grey
// bars for lines of text, red lines for the tab stops.
class WSimpleTabPreviewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int numberOfTabs READ numberOfTabs WRITE setNumberOfTabs)
    Q_PROPERTY(int paragraphLines READ paragraphLines WRITE setParagraphLines)
    Q_PROPERTY(int border READ border WRITE setBorder)
public:
    explicit WSimpleTabPreviewWidget(QWidget* parent = nullptr);
    ~WSimpleTabPreviewWidget() override;

    int numberOfTabs() const { return m_tabs; }
    int paragraphLines() const { return m_lines; }
    int border() const { return m_border; }
    void setNumberOfTabs(int tabs);
    void setParagraphLines(int lines);
    void setBorder(int border);

    // The x positions of the tab lines for the widget's current size.
    QList<int> tabPositions() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect area() const;

    int m_tabs = 0;
    int m_lines = 4;
    int m_border = 16;
};
