/*
 * Holds the identity and descriptive data of a stackable and reports changes under its identifier.
 * Changes of contents, name or notes all leave as stackableContentsChanged with m_internalId, so
 * listeners depend on that identifier being the right one. Saving, loading and copying cover the
 * same four values.
 */
#include "WAbstractStackable.h"

#include "WXmlSerializer.h"

#include <QUuid>

WAbstractStackable::WAbstractStackable(QObject* parent) : WDrawable(parent)
{
    connect(this, &WDrawable::contentsWereChanged, this, &WAbstractStackable::respondToContentsChanged);
}

WAbstractStackable::~WAbstractStackable()
{
    // Attaching a scanner does not parent it to this object, so it is deleted by hand; the
    // QPointer is null if it has already gone.
    delete m_currentScanner.data();
}

void WAbstractStackable::setCurrentScanner(QObject* scanner)
{
    // Without this test, attaching the current scanner again would delete it and then store the
    // dead pointer. Passing null deletes the current scanner and leaves none.
    if (scanner == m_currentScanner)
        return;
    delete m_currentScanner.data();
    m_currentScanner = scanner;
}

void WAbstractStackable::setDisplayName(const QString& name)
{
    m_displayName = name;
    emit stackableContentsChanged(m_internalId);
}

void WAbstractStackable::setNotes(const QString& notes)
{
    m_notes = notes;
    emit stackableContentsChanged(m_internalId);
}

void WAbstractStackable::addDefaultCommands()
{
    m_defaultsAdded = true;
}

void WAbstractStackable::respondToContentsChanged()
{
    emit stackableContentsChanged(m_internalId);
}

void WAbstractStackable::saveData(WXmlSerializer& s) const
{
    // loadData makes the same test, so allowStacking must give the same answer at saving and at
    // loading for the values to come back.
    if (!allowStacking())
        return;
    s.addDataItem(QStringLiteral("displayName"), m_displayName, true);
    s.addDataItem(QStringLiteral("internalId"), m_internalId.uuid());
    s.addDataItem(QStringLiteral("notes"), m_notes, true);
    s.addDataItem(QStringLiteral("defaultsAdded"), m_defaultsAdded);
}

bool WAbstractStackable::loadData(WXmlSerializer& s)
{
    if (!allowStacking())
        return true;
    s.loadDataItem(QStringLiteral("displayName"), m_displayName);
    // The saved id is taken here; the stack that loads the stackable makes
    // it unique within its environment.
    QUuid id;
    // Read through a local, so the present identifier is replaced only when the load reports
    // success.
    if (s.loadDataItem(QStringLiteral("internalId"), id))
        m_internalId = id;
    s.loadDataItem(QStringLiteral("notes"), m_notes);
    s.loadDataItem(QStringLiteral("defaultsAdded"), m_defaultsAdded);
    return true;
}

void WAbstractStackable::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WAbstractStackable*>(source)) {
        m_displayName = other->m_displayName;
        m_notes = other->m_notes;
        m_defaultsAdded = other->m_defaultsAdded;
        // The copy shares the source's identifier until setStackableId gives it another. The
        // scanner and the stacking permission are not copied.
        m_internalId = other->m_internalId;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WAbstractStackable.cpp"
