#pragma once
#include <QWidget>

class QCheckBox;
class QToolButton;

// Two toggles, with a check box under each, for the side panels shown
// while an environment is used: the symbol chooser and the picture browser.
class WSidePanelSelectorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WSidePanelSelectorWidget(QWidget* parent = nullptr);
    ~WSidePanelSelectorWidget() override;

    bool showSymbolChooser() const;
    bool showGraphicBrowser() const;
    void setShowSymbolChooser(bool show);
    void setShowGraphicBrowser(bool show);

    QToolButton* symbolChooserToolButton() const { return m_symbolButton; }
    QToolButton* graphicBrowserToolButton() const { return m_graphicButton; }
    QCheckBox* symbolChooserCheckBox() const { return m_symbolCheck; }
    QCheckBox* graphicBrowserCheckBox() const { return m_graphicCheck; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* m_symbolButton;
    QCheckBox* m_symbolCheck;
    QToolButton* m_graphicButton;
    QCheckBox* m_graphicCheck;
};
