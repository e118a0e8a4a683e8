#pragma once
#include <QWidget>

class CFolionneApp;
class QToolButton;

// The mode bar on the left of the main window: "Crear" (writing mode: the
// person types into frames) and "Ajustar" (design mode: frames are moved,
// sized and arranged, with the picture browser on the right). Both buttons
// work only while a document's page view is ready for editing.
class CModeBar : public QWidget
{
    Q_OBJECT
public:
    explicit CModeBar(CFolionneApp& app, QWidget* parent = nullptr);

    QToolButton* WriteButton() const { return m_write; }
    QToolButton* LayoutButton() const { return m_layout; }
    // Enables the buttons by whether the view is ready.
    void UpdateButtons();

    void OnWriteMode();
    void OnLayoutMode();

private:
    CFolionneApp& m_app;
    QToolButton* m_write;
    QToolButton* m_layout;
};
