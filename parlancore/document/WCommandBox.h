#pragma once
#include "WDrawable.h"

#include <QList>
#include <QPointer>

namespace nsUserCommand {
class WDrawableUserCommand;
}

// The cell actions of one active drawable, in the order in which they run.
// In use mode a run triggers them one after another, each waiting until the
// one before reports that it has finished (speech, sounds and dialogs
// finish later than they start); in design mode only the link commands
// run. The box knows its go-to command (which shows another stackable) and
// its send command (which sends text to the document). It draws nothing
// and takes no space, clicks or selection.
class WCommandBox : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(bool hasOtherCommands READ hasOtherCommands)
    Q_PROPERTY(bool hasGotoCommand READ hasGotoCommandProperty)
    Q_PROPERTY(QUuid guid READ guid)
public:
    using Command = nsUserCommand::WDrawableUserCommand;
    using CommandList = QList<QPointer<Command>>;

    explicit WCommandBox(QObject* parent = nullptr);
    ~WCommandBox() override;

    // The box takes the command (reparenting it); a negative index appends.
    void addCommand(Command* command, int index = -1);
    void clearCommands();
    Command* gotoCommand() const;
    Command* sendCommand() const;
    // More than the go-to and send commands.
    bool hasOtherCommands() const;
    int countCommands() const { return int(m_commands.size()); }
    const CommandList& listCommands() const { return m_commands; }
    // Commands not in the new list are deleted; the new ones are taken as
    // they are.
    void setCommands(const CommandList& commands);
    bool hasSpeechAfterSend() const;
    // A run is under way and waits for a command to finish.
    bool isRunning() const { return m_running; }

    QSize contentsSize() const override { return QSize(-1, -1); }
    void saveData(WXmlSerializer&) const override {}
    void saveChildren(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer&) override { return true; }
    bool loadChildren(WXmlSerializer& s) override;
    void finalizeLoad() override {}
    QMenu* contextMenu() override { return nullptr; }
    void readDefaults() override {}
    bool containerOnly() const override { return true; }
    bool clicked(const QPoint&, Qt::MouseButton, ModifierState) override { return false; }
    bool doubleClicked(const QPoint&, Qt::MouseButton, ModifierState) override { return false; }
    void drawContents(QPainter&) override {}
    WDrawable* createOneOf(QObject* parent) const override { return new WCommandBox(parent); }
    void writeHardDefaults() override {}

signals:
    void commandsModified();
    void commandBoxExecutionFinished();

public slots:
    void execute();
    void tidyCommandList();
    void processNextCommand();

protected:
    void copyContents(const WDrawable* source) override;

private:
    bool hasGotoCommandProperty() const { return gotoCommand() != nullptr; }
    void watch(Command* command);
    Command* firstOfType(int type) const;
    void stopWaiting();

    CommandList m_commands;
    // The run works on the list as it was when the run started, so that
    // commands added or removed meanwhile do not shift its place.
    CommandList m_run;
    int m_runPosition = 0;
    bool m_running = false;
    QPointer<Command> m_waitingFor;
};
