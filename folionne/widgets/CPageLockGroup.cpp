/*
 * Keeps three check boxes and one set of flags in step. Clicks on the two lock boxes go through
 * lock(), which adds a flag, while the no-lock box resets everything; the dialogs then read the
 * flags, not the boxes.
 */
#include "CPageLockGroup.h"

#include <QCheckBox>
#include <QVBoxLayout>

CPageLockGroup::CPageLockGroup(const QString& noLock, const QString& lockPosition, const QString& lockContent,
                               QWidget* parent)
    : QGroupBox(QStringLiteral("Bloquear"), parent),
      m_pNoLock(new QCheckBox(noLock, this)),
      m_pPosition(new QCheckBox(lockPosition, this)),
      m_pContent(new QCheckBox(lockContent, this))
{
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_pNoLock);
    column->addWidget(m_pPosition);
    column->addWidget(m_pContent);
    m_pNoLock->setChecked(true);
    // The handlers hang on clicked, which setChecked() does not emit, so correcting the boxes from
    // code cannot set off another handler.
    connect(m_pNoLock, &QCheckBox::clicked, this, [this] {
        m_pNoLock->setChecked(true);
        m_pPosition->setChecked(false);
        m_pContent->setChecked(false);
        m_nLockFlags = 0;
    });
    connect(m_pPosition, &QCheckBox::clicked, this, [this] { lock(m_pPosition, LockPosition); });
    connect(m_pContent, &QCheckBox::clicked, this, [this] { lock(m_pContent, LockContent); });
}

void CPageLockGroup::lock(QCheckBox* box, int flag)
{
    // The click has toggled the box; a lock stays on whatever its state
    // was, and the other lock keeps its own.
    box->setChecked(true);
    m_pNoLock->setChecked(false);
    // The flags are bits: position and then content gives 1 | 2 = 3, and a second click on either
    // changes nothing.
    m_nLockFlags |= flag;
}

#include "moc_CPageLockGroup.cpp"
