#pragma once
#include "WDrawable.h"
#include "WExplicitUuid.h"

#include <QPointer>
#include <QString>

class WDecorations;

// Spellings of the identifiers in signals: a stackable's and a stack's.
using WStackableId = WExplicitUuid;
using WDrawableStackId = WExplicitUuid;

// A drawable that can live in a drawable stack of an environment (a grid, a
// tray, a table): a display name, notes, an identifier unique within the
// environment, and the rules by which it is saved, loaded and copied.
class WAbstractStackable : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName)
    Q_PROPERTY(QString notes READ notes WRITE setNotes)
    Q_PROPERTY(bool defaultCommands READ defaultsAdded)
    Q_PROPERTY(bool stackable READ allowStacking)
public:
    explicit WAbstractStackable(QObject* parent = nullptr);
    ~WAbstractStackable() override;

    QString displayName() const { return m_displayName; }
    QString notes() const { return m_notes; }
    WStackableId stackableId() const { return m_internalId; }
    void setStackableId(const WStackableId& id) { m_internalId = id; }
    bool defaultsAdded() const { return m_defaultsAdded; }
    void setDisplayName(const QString& name);
    void setNotes(const QString& notes);

    // Sets the defaults-added flag; classes with default commands add them.
    virtual void addDefaultCommands();
    virtual bool allowStacking() const { return m_allowStacking; }
    void setAllowStacking() { m_allowStacking = true; }

    // A new stackable modelled on this one, for a stack to add beside it
    // (not inserted anywhere, no identifier); null when the kind has none.
    virtual WAbstractStackable* makeExtra() const { return nullptr; }
    // The selection frame of a stack showing this stackable; null for the
    // plain frame.
    virtual WDecorations* decorationsInStack(QObject* parent, WDrawable* stack) const
    {
        Q_UNUSED(parent)
        Q_UNUSED(stack)
        return nullptr;
    }
    // Run by a stack once it has loaded the stackable.
    virtual void prepareAfterStackLoad() {}

    // The switch scanner that operates this stackable. The scanners live
    // with the environments above, so the stackable knows one as an object;
    // it owns it: attaching another deletes the one attached before.
    QObject* currentScanner() const { return m_currentScanner; }
    void setCurrentScanner(QObject* scanner);

    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

signals:
    void decorationLayoutChanged();
    void stackableContentsChanged(WStackableId id);

protected slots:
    void respondToContentsChanged();

private:
    WStackableId m_internalId;
    QString m_displayName;
    QString m_notes;
    bool m_defaultsAdded = false;
    bool m_allowStacking = false;
    QPointer<QObject> m_currentScanner;
};
