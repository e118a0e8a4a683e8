#pragma once
#include <QGroupBox>

class QCheckBox;

// The "Bloquear" group of the page dialogs that copy frames: no lock, lock
// the copies' position, lock their content. A click on a lock box never
// clears it; only the no-lock box takes the locks away again, so both locks
// can be chosen together.
class CPageLockGroup : public QGroupBox
{
    Q_OBJECT
public:
    // The three boxes' texts, which differ from dialog to dialog.
    CPageLockGroup(const QString& noLock, const QString& lockPosition, const QString& lockContent,
                   QWidget* parent = nullptr);

    enum LockFlag { LockPosition = 1, LockContent = 2 };
    // What the caller applies to every copy: LockPosition, LockContent or
    // both.
    int LockFlags() const { return m_nLockFlags; }

    QCheckBox* NoLockBox() const { return m_pNoLock; }
    QCheckBox* PositionBox() const { return m_pPosition; }
    QCheckBox* ContentBox() const { return m_pContent; }

private:
    void lock(QCheckBox* box, int flag);

    QCheckBox* m_pNoLock;
    QCheckBox* m_pPosition;
    QCheckBox* m_pContent;
    int m_nLockFlags = 0;
};
