#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>

class QFrame;
class QTextBrowser;
class QUndoCommand;
class WAbstractCommandBoxEditor;
class WAbstractUserCommandSelector;
class WCommandBox;
namespace nsUserCommand {
class WDrawableUserCommand;
}

// "Edit cell actions": the actions on offer on the left, the actions the
// target cells hold in common on the right, a description of the action
// under the mouse below. OK rewrites every target cell as one undo step.
class WEditCellActionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WEditCellActionsDialog(QWidget* parent = nullptr);
    ~WEditCellActionsDialog() override;

    void setTargets(const QList<QPointer<WCommandBox>>& targets);
    QList<QPointer<WCommandBox>> targets() const { return m_targets; }
    void setCommandSelectorWidget(WAbstractUserCommandSelector* selector);
    void setCommandBoxEditorWidget(WAbstractCommandBoxEditor* editor);
    WAbstractUserCommandSelector* commandSelectorWidget() const;
    WAbstractCommandBoxEditor* commandBoxEditorWidget() const;
    void writeToTargets(const QList<QPointer<WCommandBox>>& boxes);
    QTextBrowser* descriptionBrowser() const { return m_description; }

signals:
    void addCommand(const nsUserCommand::WDrawableUserCommand* pCommand);
    void doAction(QUndoCommand* pNewCommand);

public slots:
    void accept() override;
    void updateDescription(QString newDescription);

protected:
    virtual void setupDialog();
    void showEvent(QShowEvent* event) override;

private:
    QPointer<WAbstractUserCommandSelector> m_selector;
    QPointer<WAbstractCommandBoxEditor> m_editor;
    QList<QPointer<WCommandBox>> m_targets;
    QFrame* m_selectorFrame;
    QFrame* m_editorFrame;
    QTextBrowser* m_description;
    bool m_setUp = false;
};
