#pragma once
#include "WAbstractCommandBoxEditor.h"

class QFrame;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class QPushButton;
class QtAbstractPropertyBrowser;

// The actions that one or more cells hold in common, listed in run order,
// to add, remove, reorder and edit. It works on private copies of the
// cells' command boxes; the dialog writes them back on OK.
class WCommandBoxEditorWidget : public WAbstractCommandBoxEditor
{
    Q_OBJECT
public:
    explicit WCommandBoxEditorWidget(const QList<QPointer<WCommandBox>>& targets, QWidget* parent = nullptr);
    ~WCommandBoxEditorWidget() override;

    const QList<QPointer<WCommandBox>>& targets() const override { return m_boxes; }
    void setTargets(const QList<QPointer<WCommandBox>>& targets) override;

    nsUserCommand::WDrawableUserCommand* getSelectedCommand() const;
    Q_INVOKABLE QList<nsUserCommand::WDrawableUserCommand*> getMultipleSelectedCommand() const;
    // A new action like the prototype, after its settings were asked for
    // when needed; null when the user cancelled.
    nsUserCommand::WDrawableUserCommand* getCommandData(const nsUserCommand::WDrawableUserCommand* prototype,
                                                        const QString& okText, bool forceEdit);
    int getIndexFromListRow(int row, WCommandBox* box) const;
    using WAbstractCommandBoxEditor::addCommand;

    QListWidget* listWidget() const { return m_list; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    QToolButton* deleteButton() const { return m_delete; }
    QFrame* propertiesFrame() const { return m_propertiesFrame; }

signals:
    void targetDataChanged();

public slots:
    void addCommand(const nsUserCommand::WDrawableUserCommand* pCommandToAdd, int listPosition) override;
    void clearCommandBoxList();
    void moveCommandUp();
    void moveCommandDown();
    void removeCommand();
    void populateListFromTargets();
    void checkProperties();
    void editProperties();
    void checkCommandEditButtons();
    void listItemEntered(QListWidgetItem* pItemEntered);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<int> selectedRows() const;
    void move(int step);

    QList<QPointer<WCommandBox>> m_boxes;
    QListWidget* m_list;
    QToolButton* m_up;
    QToolButton* m_down;
    QToolButton* m_delete;
    QFrame* m_propertiesFrame;
    QFrame* m_browserFrame;
    QPushButton* m_edit;
    QPointer<QtAbstractPropertyBrowser> m_browser;
};
