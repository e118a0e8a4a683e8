#pragma once
#include <QColor>
#include <QObject>

class WSound;

// The base of every scanner. A scanner steps a highlight through cells or
// groups; it tells the scan controller when it starts or moves
// (scanBegun(): it becomes the one that receives the switch presses) and
// when it is busy (disableInteraction() and enableInteraction() around a cue
// or a cell's actions).
class WScannerInterface : public QObject
{
    Q_OBJECT
public:
    explicit WScannerInterface(QObject* parent = nullptr);
    ~WScannerInterface() override;

    // A row or column scanner inside a group scanner.
    bool hasParentScanner() const { return m_hasParentScanner; }
    void setParent(QObject* parent);

    // Cells call the invokable operations by name (they cannot see this
    // class).
    // Plays the cue of the cell when this scanner scans it.
    Q_INVOKABLE virtual bool playAuditorySound(QObject* cell) = 0;
    virtual WSound* scanSound() = 0;
    // Marks a cell busy that was run by other means than a switch.
    Q_INVOKABLE virtual bool toggleBusy(QObject* cell) = 0;
    // The scanner's own player is idle (a click waits for its cue).
    Q_INVOKABLE bool isSoundFinished();

signals:
    void scanEnd();
    void scanBegun();
    void scanUp();
    void disableInteraction();
    void enableInteraction();

public slots:
    virtual void scanBegin() = 0;
    virtual void scanNext() = 0;
    virtual void select() = 0;
    virtual void highlight(bool bEnable, const QColor& clColor) = 0;
    void highlight(bool bEnable) { highlight(bEnable, QColor()); }
    virtual void clearAllHighlights() = 0;

private:
    bool m_hasParentScanner = false;
};
