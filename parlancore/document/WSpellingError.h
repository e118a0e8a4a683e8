#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class WPicword;

// What is wrong with a misspelt picword: the word as the speller saw it
// (trimmed, without trailing punctuation) and that punctuation, so that a
// suggestion can replace the word and keep the punctuation. The picword
// owns it and replaces it whenever its spelling state is set again.
class WSpellingError : public QObject
{
    Q_OBJECT
public:
    explicit WSpellingError(WPicword* picword);
    ~WSpellingError() override;

    void setMisspelling(const QString& word, const QString& punctuation);
    QString misspeltWord() const { return m_word; }
    QString punctuation() const { return m_punctuation; }
    WPicword* picword() const;

private:
    QString m_word;
    QString m_punctuation;
};
