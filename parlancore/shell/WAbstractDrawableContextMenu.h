#pragma once
#include <QMenu>
#include <QPointer>

class WDrawable;
class WFunctionalGroup;

// The context menu of an environment element. Its entries are built once,
// just before it is first shown, by buildMenu(). Most of them are the
// interface's own actions, found by group and action name; a missing group
// or action leaves its entry out. The menu names its target to the slots
// its entries reach through the property "targetDrawable".
class WAbstractDrawableContextMenu : public QMenu
{
    Q_OBJECT
    Q_PROPERTY(QObject* targetDrawable READ targetObject)
public:
    WAbstractDrawableContextMenu(WDrawable* target, QWidget* parent);
    ~WAbstractDrawableContextMenu() override;

    // Null once the target is gone.
    WDrawable* targetDrawable() const;
    QObject* targetObject() const;

    // The interface's group of that name, or null.
    static WFunctionalGroup* functionalGroup(const QString& name);
    // The action of that name in that group, or null.
    static QAction* interfaceAction(const QString& group, const QString& action);

protected:
    virtual void buildMenu() = 0;
    bool event(QEvent* event) override;
    // A new entry of the menu's own, with an icon of the icon provider.
    QAction* newAction(const QString& iconFile, const QString& text);

private:
    QPointer<WDrawable> m_target;
};
