/*
 * Sets what a widget offering actions must do: subclasses fill it and answer an add request, while
 * its signals carry a description or an action out to listeners.
 */
#pragma once
#include <QWidget>

namespace nsUserCommand {
class WDrawableUserCommand;
}

// What the edit-cell-actions dialog asks of the widget that offers actions.
class WAbstractUserCommandSelector : public QWidget
{
    Q_OBJECT
public:
    explicit WAbstractUserCommandSelector(QWidget* parent = nullptr);
    ~WAbstractUserCommandSelector() override;

signals:
    void commandDescriptionChanged(QString newDescription);
    void addCommand(const nsUserCommand::WDrawableUserCommand* pCommandToAdd);

public slots:
    virtual void setAddControlEnabled(bool enabled = true) = 0;
    virtual void populateWidget() = 0;
    virtual void userRequestedAddCommand() = 0;

protected:
    // Empties the description on a leave that is not spontaneous.
    void leaveEvent(QEvent* event) override;
};
