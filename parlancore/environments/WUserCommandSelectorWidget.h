/*
 * Declares a selector that shows actions on two widgets, a flat shortlist and a category tree,
 * held with their stacked pages, a swap button and an add button as members. Callers read the
 * choice through getSelectedCommand and switch views through the slots. The accessors hand out the
 * widget's own children rather than copies, so changes made through them show here at once.
 */
#pragma once
#include "WAbstractUserCommandSelector.h"

class QAbstractItemView;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The actions a user can add: the registry's shortlist, or every action by
// category.
class WUserCommandSelectorWidget : public WAbstractUserCommandSelector
{
    Q_OBJECT
public:
    explicit WUserCommandSelectorWidget(QWidget* parent = nullptr);
    ~WUserCommandSelectorWidget() override;

    nsUserCommand::WDrawableUserCommand* getSelectedCommand() const;
    QAbstractItemView* currentCommandsWidget() const;
    QListWidget* shortlistWidget() const { return m_shortlist; }
    QTreeWidget* commandTreeWidget() const { return m_tree; }
    QPushButton* addCommandButton() const { return m_add; }
    QPushButton* swapCommandViewButton() const { return m_swap; }

public slots:
    // The default argument comes from the static type a call goes through, so a call through a
    // base pointer takes the base's default, not this one.
    void setAddControlEnabled(bool enabled = true) override;
    void populateWidget() override;
    void userRequestedAddCommand() override;
    void setShortlistView();
    void setFullCommandListView();
    void swapCommandView();
    void checkAddButton();
    void listItemEntered(QListWidgetItem* item);
    void treeItemEntered(QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    nsUserCommand::WDrawableUserCommand* commandOfTreeItem(QTreeWidgetItem* item) const;

    QStackedWidget* m_pages;
    QListWidget* m_shortlist;
    QTreeWidget* m_tree;
    QPushButton* m_swap;
    QPushButton* m_add;
    bool m_populated = false;
};
