#pragma once
#include "WSpeller.h"

#include <QList>

// A speller with per-language lists of extra words, each with the
// suggestions to offer first for it. The lists live in one text file per
// language: a word, a comma, its suggestions separated by commas.
class WExtraSpeller : public WSpeller
{
    Q_OBJECT
public:
    explicit WExtraSpeller(QObject* parent = nullptr);
    ~WExtraSpeller() override;

    QString language() const override { return m_language; }

    // Reloads the lists of the current language; false (lists empty) when
    // the language has no list file or it cannot be read.
    bool loadExtraSpell();
    // Writes the lists of the current language; false when the language has
    // no list file or it cannot be written.
    bool saveExtraSpell() const;
    QStringList& extraSpell() { return m_extraSpell; }
    const QStringList& extraSpell() const { return m_extraSpell; }
    QList<QStringList>& extraSuggest() { return m_extraSuggest; }
    const QList<QStringList>& extraSuggest() const { return m_extraSuggest; }

    // The list file's name for a language name ("English_UK" ->
    // "ExtraSpell.txt"); empty for a language without one.
    static QString extraSpellFileName(const QString& languageName);
    // The folder of the list files (ending in "/"); the application's shared
    // interface templates when none is set.
    void setExtraSpellFolder(const QString& folder) { m_extraFolder = folder; }
    QString extraSpellFolder() const;

protected:
    void changeLanguage(const QString& languageName) override;
    // Puts the suggestions of every extra word matching the word (ignoring
    // case) at the front of the list, without duplicates.
    void prependExtraSpellSuggestions(const QString& word, QStringList& list) const;

private:
    QString extraSpellPath() const;

    QStringList m_extraSpell;
    QList<QStringList> m_extraSuggest;
    QString m_language;
    QString m_extraFolder;
};
