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
    // Switches to the dictionaries of a language name ("DISABLED": the
    // language of the user's locale); nothing happens when that language is
    // already in use. False when the dictionaries cannot be loaded.
    bool setLanguage(const QString& languageName);
    QString language() const { return m_language; }
    // True while the main dictionary is loaded (without one every word would
    // be reported as misspelt).
    virtual bool isLoaded() const;

    QString lastError() const { return m_lastError; }

signals:
    // The speller has switched to another language.
    void spellerInitialised();

protected:
    void setLastError(const QString& error) { m_lastError = error; }

private:
    QString m_lastError;
    QString m_language;
};
