#pragma once
#include <QObject>
#include <QString>

// Interface of the spell checkers.
class WSpeller : public QObject
{
    Q_OBJECT
public:
    explicit WSpeller(QObject* parent = nullptr);
    ~WSpeller() override;

    // Loads the dictionaries of a locale name ("English_UK", "Brazilian").
    virtual bool initialise(const QString& localeDialect) = 0;

    QString lastError() const { return m_lastError; }

protected:
    void setLastError(const QString& error) { m_lastError = error; }

private:
    QString m_lastError;
};
