#pragma once
#include "WAbstractStackable.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>

// The place of an environment's stage where grids and trays are shown one
// at a time: any number of stackables, exactly one of them current and
// visible, the others hidden behind it, kept in an order, with the history
// of the ones shown before. The stackables are the stack's children and
// fill its whole area.
class WDrawableStack : public WDrawable
{
    Q_OBJECT
public:
    // Makes the context menu of a stack (null: none). The menus live with
    // the shell above, which installs the builder.
    using ContextMenuBuilder = std::function<QMenu*(WDrawableStack* stack)>;
    static void setContextMenuBuilder(ContextMenuBuilder builder);

    explicit WDrawableStack(QObject* parent = nullptr);
    ~WDrawableStack() override;

    // A negative index appends.
    void insertDrawable(WAbstractStackable* stackable, int index);
    void addDrawable(WAbstractStackable* stackable) { insertDrawable(stackable, -1); }
    // Removes the stackable from the stack and deletes it.
    void deleteDrawable(WAbstractStackable* stackable);
    WAbstractStackable* currentDrawable() const;
    int countDrawables() const { return int(m_stackables.size()); }
    // In stack order; null for a stackable destroyed elsewhere.
    QList<QPointer<WAbstractStackable>> stackables() const;
    int drawableIndexAt(const WAbstractStackable* stackable) const;
    WAbstractStackable* getDrawableById(const QUuid& id) const;
    WAbstractStackable* getDrawableByName(const QString& name) const;
    QList<QPointer<WAbstractStackable>> getStackHistory() const { return m_history; }
    WDrawableStackId stackId() const { return m_stackId; }
    // A new grid (tray) modelled on the current one, or else on the last
    // grid (first tray) of the stack, to be inserted by the caller; null
    // without an environment or a model grid.
    WAbstractStackable* makeExtraGrid() const;
    WAbstractStackable* makeExtraTray() const;

    QSize contentsSize() const override { return absoluteGeometry().size(); }
    bool containerOnly() const override { return true; }
    bool clicked(const QPoint&, Qt::MouseButton, ModifierState) override { return false; }
    void resized(const QSize& size) override;
    bool draggableFromPoint(const QPoint& point) const override;
    // The frame the current stackable asks for (a grid's or a tray's), else
    // the plain one.
    WDecorations* decorate() override;
    void saveChildren(WXmlSerializer& s) const override;
    bool loadChildren(WXmlSerializer& s) override;
    void finalizeLoad() override;
    bool willAcceptDrop(const QString& className, const QString& data) const override;
    QMenu* contextMenu() override;
    WDrawable* createOneOf(QObject* parent) const override { return new WDrawableStack(parent); }

signals:
    void aboutToBeDestroyed(WDrawableStackId id);
    void currentDrawableChanged(const QUuid& newDrawableId);
    void drawableAdded(WStackableId newGridId);
    void drawableAboutToBeDeleted(WStackableId gridId, int index);
    void drawableDeleted(WStackableId gridId, int index);
    void reordered(WStackableId gridId, int oldIndex, int newIndex);
    void drawableContentsChanged(WStackableId id);

public slots:
    void setCurrentDrawable(WAbstractStackable* stackable, bool loading = false);
    void damage(bool isRedraw = false) override;

protected slots:
    void childDrawableDestroyed();

protected:
    void copyContents(const WDrawable* source) override;
    static WStackableId generateStackableId(const WAbstractStackable* stackable);
    void removeFromStores(const WStackableId& id);

private:
    QHash<WStackableId, QPointer<WAbstractStackable>> m_stackables;
    QList<WStackableId> m_order;
    QList<QPointer<WAbstractStackable>> m_history;
    WDrawableStackId m_stackId;
    // While the stack loads: the stackable that was shown when it was saved.
    WStackableId m_shownWhenSaved;
};
