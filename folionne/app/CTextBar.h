#pragma once
#include <QWidget>

class CFolionneApp;
class QToolButton;

// The writing tools bar, on the left in writing mode: four tools that
// draw a new text frame with the next drag on the page (words and
// pictures, or words alone; growing with its text, or keeping the size
// dragged), the text callouts, fitting the content to its frame and the
// graphic resources on the right. A tool stays armed (its button pressed)
// until it is pressed again, another tool is armed, or the page has drawn
// its frame.
class CTextBar : public QWidget
{
    Q_OBJECT
public:
    explicit CTextBar(CFolionneApp& app, QWidget* parent = nullptr);

    enum Tool { NoTool = 0, PicturesGrowing = 1, PicturesSetSpace = 2, WordsGrowing = 3, WordsSetSpace = 4 };
    // The armed tool (none once the page has used it).
    int ArmedTool() const { return m_nTool; }
    QToolButton* Button(int id) const;
    QToolButton* ToolButton(int tool) const;

    // Arms a tool, or disarms it when it is the armed one.
    void OnTool(int tool);
    void OnFitContent();
    // The graphic resources on the right in place of the text format bar,
    // or back again.
    void OnGraphicResources();
    // Follows the program: buttons enabled while a text can be written,
    // the armed tool pressed, the resources button pressed while they
    // show.
    void UpdateButtons();

private:
    QToolButton* addButton(int id, const QString& picture, const QString& tip);
    bool viewReady() const;

    CFolionneApp& m_app;
    QList<QToolButton*> m_buttons;
    int m_nTool = NoTool;
};
