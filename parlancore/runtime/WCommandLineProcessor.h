#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// Splits a program's arguments into commands and their parameters. An
// argument that begins with a command tag ("/" or "-") starts a command; the
// arguments that follow it, up to the next command, are its parameters.
// Arguments before the first command are dropped; everything is kept in lower
// case.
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

    int m_commandCount;
    QVector<Command> m_commands;
};
