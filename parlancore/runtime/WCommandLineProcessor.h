#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// Splits a program's arguments into commands and their parameters. An
// argument that begins with a command tag ("/" or "-") starts a command; the
// arguments that follow it, up to the next command, are its parameters.
// Arguments before the first command are dropped. Command names are kept in
// lower case and looked up whole; parameters are kept exactly as given, since
// they are often paths. On this system a path also begins with "/": an
// argument that begins with "/" and holds a further "/" or a "." is a path,
// never a command.
class WCommandLineProcessor : public QObject
{
    Q_OBJECT
public:
    static const QStringList CMD_TAG;

    explicit WCommandLineProcessor(QObject* parent = nullptr);
    WCommandLineProcessor(int argc, char** argv, QObject* parent = nullptr);
    WCommandLineProcessor(const WCommandLineProcessor& other);
    ~WCommandLineProcessor() override;

    virtual WCommandLineProcessor& operator=(const WCommandLineProcessor& other);
    virtual QString GetCommand(const int& index) const;
    virtual QStringList GetParamList(const int& index) const;
    virtual QString GetParam(const int& index, const int& paramIndex) const;
    virtual int TotalCommands() const;
    virtual int TotalParams(const int& index) const;
    virtual int HasCommand(const QString& command) const;
    virtual bool HasParam(const int& index, const QString& parameter) const;
    virtual bool IsCommandTag(const char* argument) const;
    virtual bool IsCommandTag(const QString& argument) const;
    virtual QString CleanUpCommandTag(const QString& argument) const;

    void ProcessCommandLine(int argc, char** argv);
    // The same for arguments already taken from the command line, without
    // the program path.
    void ProcessArguments(const QStringList& arguments);
    void Clear();
    void Free();

protected:
    void Copy(const WCommandLineProcessor& other);
    void Initialize();

private:
    struct Command
    {
        QString command;
        QStringList parameters;
    };
    bool validIndex(int index) const { return index >= 0 && index < m_commandCount; }
    bool startsCommand(const QString& argument) const;

    int m_commandCount;
    QVector<Command> m_commands;
};
