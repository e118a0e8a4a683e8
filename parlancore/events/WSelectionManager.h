#pragma once
#include <QObject>
#include <QList>

class WDrawable;

// Keeps which drawables are selected in arrow mode, decorates them and moves
// them by the arrow keys; while none is selected every request finds
// nothing to do.
class WSelectionManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WSelectionManager* mgr();

    ~WSelectionManager() override;

    bool hasSelection() const { return !m_selection.isEmpty(); }
    bool isSelected(const WDrawable* drawable) const;
    // Made ready once the main window manager exists.
    void initialise();
    bool isInitialised() const { return m_initialised; }

public slots:
    // Deselects the drawable, or every drawable when given none.
    void deselect(WDrawable* pSelectedDrawable);
    void deselect() { deselect(nullptr); }
    // A change of interact mode ends every selection.
    void interactModeChanged();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WSelectionManager(QObject* parent);
    QList<WDrawable*> m_selection;
    bool m_initialised = false;
};
