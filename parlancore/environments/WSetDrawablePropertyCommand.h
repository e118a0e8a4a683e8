#pragma once
#include <QByteArray>
#include <QPointer>
#include <QUndoCommand>
#include <QVariant>

class WDrawable;

// One property of one drawable (a frame's colour or width, a stackable's
// name or notes) set to a new value and back on undo. The element dialogs
// turn the differences they find into these, inside one macro, where no
// command of the property's own exists.
class WSetDrawablePropertyCommand : public QUndoCommand
{
public:
    WSetDrawablePropertyCommand(WDrawable* target, const char* property, const QVariant& value,
                                const QString& text, QUndoCommand* parent = nullptr);
    ~WSetDrawablePropertyCommand() override;

    void redo() override;
    void undo() override;

    WDrawable* target() const;
    QByteArray property() const { return m_property; }
    QVariant newValue() const { return m_new; }
    QVariant oldValue() const { return m_old; }

private:
    QPointer<WDrawable> m_target;
    QByteArray m_property;
    QVariant m_old;
    QVariant m_new;
};
