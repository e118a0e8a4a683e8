/*
 * Declares a modal dialog that shows a command's own property browser and ties its Ok button to
 * the command's validity.
 */
#pragma once
#include <QDialog>
#include <QPointer>

class QFrame;
class QPushButton;
class QtAbstractPropertyBrowser;
namespace nsUserCommand {
class WConfigurableUserCommand;
}

// The settings of one action being added or edited; OK only while they are
// valid.
class WCommandPropertiesPopup : public QDialog
{
    Q_OBJECT
public:
    WCommandPropertiesPopup(nsUserCommand::WConfigurableUserCommand* command, QWidget* parent = nullptr);
    ~WCommandPropertiesPopup() override;

    void setOkButtonText(const QString& text);
    QPushButton* okButton() const { return m_ok; }

protected slots:
    void propertyChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Not owned: the dialog never deletes it, and it may be null.
    QPointer<nsUserCommand::WConfigurableUserCommand> m_command;
    QFrame* m_frame;
    QPushButton* m_ok;
    // Stays null without a command or when the command returns no browser.
    QPointer<QtAbstractPropertyBrowser> m_browser;
    bool m_shown = false;
};
