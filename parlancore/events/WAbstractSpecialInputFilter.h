#pragma once
#include <QObject>

class QKeyEvent;

// One link of the input manager's chain: it sees every key event of the
// drawing windows and may act on it. A filter that consumes stops the key
// from reaching the text when it answers true; the others only watch.
class WAbstractSpecialInputFilter : public QObject
{
    Q_OBJECT
public:
    // The parent is not used: the input manager holds filters by guarded
    // pointer, and their creators delete them.
    explicit WAbstractSpecialInputFilter(QObject* parent = nullptr);
    ~WAbstractSpecialInputFilter() override;

    bool consumes() const { return m_consumes; }
    // Key presses to keyPressEvent, releases to keyReleaseEvent; false for
    // anything else.
    bool processInput(QKeyEvent* event);

    virtual bool keyPressEvent(QKeyEvent* event) = 0;
    virtual bool keyReleaseEvent(QKeyEvent* event) = 0;

protected:
    void setConsumes(bool on) { m_consumes = on; }

private:
    bool m_consumes = false;
};
