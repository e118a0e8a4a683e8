#pragma once
#include <QList>
#include <QString>

class WSapi5Voice;
class WSpeechManager;

// Finds the voices of the system's speech synthesiser. The voices found are
// handed to the speech manager, which owns them from then on.
class WSapi5Enumerator
{
public:
    explicit WSapi5Enumerator(WSpeechManager* manager);
    virtual ~WSapi5Enumerator();

    // True when at least one voice was found.
    bool enumerate();
    QList<WSapi5Voice*> voices() const { return m_voices; }

    // The Windows language identifier, in hexadecimal text as voice tokens
    // carry it ("809"), for a language tag ("en-gb", "fr"); "0" for a
    // language the suite does not know.
    static QString languageIdText(const QString& languageTag);

private:
    void log(const QString& text) const;

    WSpeechManager* m_manager;
    QList<WSapi5Voice*> m_voices;
};
