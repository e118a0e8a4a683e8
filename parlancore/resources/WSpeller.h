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
    // Switches to the dictionaries of a language name; false when they
    // cannot be loaded.
    virtual bool setLanguage(const QString& languageName);
    QString language() const { return m_language; }
    // True while a dictionary is loaded (without one every word would be
    // reported as misspelt).
    virtual bool dictionaryLoaded() const;

    QString lastError() const { return m_lastError; }

protected:
    void setLastError(const QString& error) { m_lastError = error; }

private:
    QString m_lastError;
    QString m_language;
};
