#pragma once
#include "WGenericSapiVoice.h"

#include <QHash>
#include <QList>
#include <QString>

// A voice of the system's speech synthesiser, driven the way the modern
// speech interface drives its voices: a token id that names the engine
// voice, a rate from -10 to 10, speech queued asynchronously as a small
// markup document ("rate" with "absspeed"), stream start, word boundary and
// stream end events delivered on the GUI thread, and stop with purge.
class WSapi5Voice : public WGenericSapiVoice
{
    Q_OBJECT
public:
    WSapi5Voice(WSpeechManager* manager, const QString& description, const QString& tokenId);
    ~WSapi5Voice() override;

    QString tokenId() const { return m_tokenId; }
    void setManufacturer(const QString& manufacturer) { m_manufacturer = manufacturer; }
    void setLanguageId(quint16 langId) { m_langId = langId; }
    quint16 languageId() const { return m_langId; }
    int rate() const { return m_rate; }
    bool isOpen() const { return m_open; }

    int sapiVersion() const override;
    QString name() const override;
    QString manufacturer() const override;
    // 28 is the engine's normal rate; below it a rate step is 3, above 6.
    void setSpeed(int speed) override;
    int speed() const override;
    WCml::Language language() const override;

    // Voices that declare English although they speak another language are
    // known by their vendor and name.
    static WCml::Language voiceLanguageFromVendorName(WCml::Language declared, const QString& manufacturer,
                                                      const QString& name);
    // The engine's words per minute for a rate (normal rate 0: 175 wpm;
    // each 10 steps triple or third it).
    static int wordsPerMinute(int rate);
    // The text of a markup document as the engine speaks it, where each of
    // its characters stands in the markup, and the "absspeed" of a "rate"
    // element (rate stays unchanged without one).
    static QString plainTextOfMarkup(const QString& markup, QList<int>* positions, int* rate);

public slots:
    bool select() override;
    void deselect() override;
    bool say(const QString& text, bool sayOnly, bool useXml = true) override;
    void stop() override;

private:
    struct Spoken
    {
        QString text;           // as handed over (markup or plain)
        QList<int> positions;   // plain index -> index in text
    };

    void log(const QString& text) const;
    void engineStarted(int utterance);
    void engineWord(int utterance, int position, int length);
    void engineFinished(int utterance);

    QString m_tokenId;
    QString m_name;
    QString m_manufacturer;
    int m_rate = 0;
    quint16 m_langId = 0x809;
    bool m_open = false;
    QHash<int, Spoken> m_utterances;
};
