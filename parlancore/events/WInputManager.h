#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class WAbstractSpecialInputFilter;
class WKeyboardModifiersFilter;

// Every key event of the drawing windows passes here before it reaches the
// text or the selection: through a chain of input filters, each of which
// may act on it and, if it consumes, keep it from going further. The first
// filter tracks Shift, Ctrl and Alt; the program asks the manager, not the
// toolkit, whether they are held.
class WInputManager : public QObject
{
    Q_OBJECT
public:
    // Made on first use, without a parent.
    static WInputManager* mgr();
    ~WInputManager() override;

    // Adding a filter again moves it to the end of the chain.
    void addInputFilter(WAbstractSpecialInputFilter* filter);
    bool removeInputFilter(WAbstractSpecialInputFilter* filter);
    QList<QPointer<WAbstractSpecialInputFilter>> inputFilters() const { return m_filters; }

    // Every filter sees the event, in order; true when a consuming filter
    // took it (it does not keep later filters from seeing it).
    bool processInput(QKeyEvent* event);

    bool ctrlPressed() const;
    bool shiftPressed() const;
    bool altPressed(bool includeAltGr = false) const;
    bool altGrPressed() const;

public slots:
    void clearModifiers();

private:
    WInputManager();
    QList<QPointer<WAbstractSpecialInputFilter>> m_filters;
    QPointer<WKeyboardModifiersFilter> m_modifiers;
};
