#pragma once
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

// One instruction of the program's interface scripts: a command
// ("setProperty", "callMethod" or "sleep"), a target ("_self", "_library"
// or an object name) and its arguments, on behalf of an object (the target
// "_self").
//
// Instructions are values: they are copied into lists and queued. The
// object they speak for is therefore held by a guarded pointer, not as the
// QObject parent: a parent deletes its children when it goes, which would
// destroy copies that lists and queued calls still own.
class WInstruction : public QObject
{
    Q_OBJECT
public:
    explicit WInstruction(QObject* parent = nullptr, const QString& command = QString(),
                          const QString& target = QString(), const QList<QVariant>& arguments = QList<QVariant>());
    WInstruction(const WInstruction& other);
    WInstruction& operator=(const WInstruction& other);
    ~WInstruction() override;

    // Parses one instruction line: command and target are the first two
    // words (a line of one word gives that word for both and parses it once
    // more as the arguments). Each argument is a double-quoted string (kept
    // as written between the quotes, backslash escapes included), a word
    // beginning with "%" (kept as text) or a number. Only a plain space
    // separates.
    static WInstruction fromString(QObject* parent, const QString& text);

    // For writers and readers of instruction text; fromString applies
    // neither.
    static QString escapeString(const QString& text);
    static QString unescapeString(const QString& text);

    // The object the instruction speaks for; null once it has gone.
    QObject* self() const { return m_self; }
    QString command() const { return m_command; }
    QString target() const { return m_target; }
    QList<QVariant> arguments() const { return m_arguments; }

protected:
    virtual void assignFrom(const WInstruction& other);

private:
    QPointer<QObject> m_self;
    QString m_command;
    QString m_target;
    QList<QVariant> m_arguments;
};

typedef QList<WInstruction> WInstructionList;

Q_DECLARE_METATYPE(WInstructionList)
