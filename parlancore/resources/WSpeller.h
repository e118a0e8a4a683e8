#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// Interface of the spell checkers: a language, a dictionary, the words the
// user has taught, suggestions.
class WSpeller : public QObject
{
    Q_OBJECT
public:
    explicit WSpeller(QObject* parent = nullptr);
    ~WSpeller() override;

    // Switches to a language name without announcing it ("English_UK",
    // "Brazilian"); used at start-up and after the taught words changed.
    // False when no dictionary could be loaded for it (see lastError).
    virtual bool initialise(const QString& languageName);
    // Switches to a language name ("DISABLED": the language of the user's
    // locale) and announces it with spellerInitialised; nothing happens
    // when that language is already in use. Returns isLoaded().
    bool setLanguage(const QString& languageName);
    // The language a speller is to use: the wanted one when it names a
    // language the suite has, else the fallback when that does, else
    // English (UK). A C or unfamiliar locale names none, and a speller
    // without a language would pass every word.
    static QString chooseLanguage(const QString& wanted, const QString& fallback = QString());

    virtual bool loadDictionaries() = 0;
    virtual void unloadDictionaries() = 0;
    // True while the main dictionary is loaded (without one every word
    // counts as correct).
    virtual bool isLoaded() const = 0;
    // True when the word is spelt correctly.
    virtual bool checkWord(const QString& word) = 0;
    virtual void suggestions(const QString& word, QStringList& list) = 0;
    // Teaches a word; false (with lastError) when it could not be stored.
    virtual bool addWord(const QString& word) = 0;
    virtual void customWords(QStringList& list) = 0;
    // Forgets a taught word; false (with lastError) when the change could
    // not be stored.
    virtual bool removeWord(const QString& word) = 0;
    virtual QString language() const = 0;

    QString lastError() const { return m_lastError; }

signals:
    // The speller has switched to another language.
    void spellerInitialised();

protected:
    virtual void changeLanguage(const QString& languageName) = 0;
    void setLastError(const QString& error) { m_lastError = error; }

private:
    QString m_lastError;
};
