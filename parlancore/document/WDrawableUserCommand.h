#pragma once
#include "WDrawable.h"

#include <QIcon>
#include <functional>

class WFrame;

namespace nsUserCommand {

// One step of what a cell does when it is chosen (send text, speak, follow
// a link...). Commands are invisible drawables kept by a command box, which
// triggers them one after another and waits for each to finish. The base
// lives with the document model because command boxes hold and run it; the
// concrete commands live with the cell actions above.
class WDrawableUserCommand : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(QIcon commandIcon READ commandIcon)
    Q_PROPERTY(int perCellLimit READ perCellLimit)
    Q_PROPERTY(bool asynchronous READ asynchronous)
    Q_PROPERTY(QString shortlistDisplayName READ shortlistDisplayName)
    Q_PROPERTY(QString displayName READ displayName)
    Q_PROPERTY(QString commandDescription READ commandDescription)
    Q_PROPERTY(SpecialCommandType specialCommandType READ specialCommandType)
public:
    enum SpecialCommandType { NotSpecial = 0, SendSpecial = 1, GotoSpecial = 2 };
    Q_ENUM(SpecialCommandType)

    explicit WDrawableUserCommand(QObject* parent = nullptr);
    ~WDrawableUserCommand() override;

    QIcon commandIcon() const { return m_commandIcon; }
    int perCellLimit() const { return m_perCellLimit; }
    void setPerCellLimit(int limit) { m_perCellLimit = limit; }
    bool asynchronous() const { return m_asynchronous; }
    SpecialCommandType specialCommandType() const { return m_specialCommandType; }

    // Same class (and, in subclasses with settings, same settings).
    virtual bool operator==(const WDrawableUserCommand& other) const;
    virtual bool operator!=(const WDrawableUserCommand& other) const { return !(*this == other); }
    // "Send cell contents": the capitalised text of the shortlist.
    virtual QString shortlistDisplayName() const = 0;
    // "cell contents": the short lower-case text.
    virtual QString displayName() const = 0;
    virtual QString commandDescription() const = 0;
    // The frame (cell) that holds the command, or null for a prototype.
    virtual WFrame* parentFrame() const;
    virtual bool hasSpeechAfterSend() const { return false; }

    // Commands occupy no area and draw nothing.
    QSize contentsSize() const override { return QSize(-1, -1); }
    void drawContents(QPainter&) override {}
    void saveData(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return true; }
    void copyContents(const WDrawable* source) override;
    WDrawable* createOneOf(QObject* parent) const override = 0;

    // An editor that holds working copies of commands (outside any cell)
    // tells the commands which frame they are being edited for: the
    // resolver gets each Qt ancestor of the command in turn and returns the
    // frame when that ancestor is such an editor.
    using FrameResolver = std::function<WFrame*(const QObject* ancestor)>;
    static void setEditedFrameResolver(FrameResolver resolver);

signals:
    void dataChanged();
    void executionFinished();

public slots:
    // Runs the command once; a synchronous command reports its end at once.
    void trigger();

protected:
    virtual void execute() = 0;
    void setIcon(const QIcon& icon) { m_commandIcon = icon; }
    void setAsynchronous(bool on) { m_asynchronous = on; }
    void setSpecialCommandType(SpecialCommandType type) { m_specialCommandType = type; }

private:
    QIcon m_commandIcon;
    int m_perCellLimit = 0;
    bool m_asynchronous = false;
    SpecialCommandType m_specialCommandType = NotSpecial;
};

} // namespace nsUserCommand
