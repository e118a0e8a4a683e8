#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

class WCommandBox;
namespace nsUserCommand {
class WDrawableUserCommand;
}

// What the edit-cell-actions dialog asks of its editor of action lists.
class WAbstractCommandBoxEditor : public QWidget
{
    Q_OBJECT
public:
    explicit WAbstractCommandBoxEditor(QWidget* parent = nullptr);
    ~WAbstractCommandBoxEditor() override;

    virtual const QList<QPointer<WCommandBox>>& targets() const = 0;
    virtual void setTargets(const QList<QPointer<WCommandBox>>& targets) = 0;

signals:
    void commandDescriptionChanged(QString newDescription);

public slots:
    virtual void addCommand(const nsUserCommand::WDrawableUserCommand* pCommandToAdd, int listPosition) = 0;
    void addCommand(const nsUserCommand::WDrawableUserCommand* pCommandToAdd) { addCommand(pCommandToAdd, -1); }

protected:
    // Leaving for another widget of the dialog clears the description; a
    // leave from the window system keeps it.
    void leaveEvent(QEvent* event) override;
};
