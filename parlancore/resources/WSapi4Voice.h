#pragma once
#include "WGenericSapiVoice.h"
#include "WSapi4Engine.h"

#include <memory>

// A voice of an older-generation speech engine: named after the mode (or,
// for makers whose mode names are wrong, after the speaker), with the
// engine's own speed range mapped linearly onto 0 to 100.
class WSapi4Voice : public WGenericSapiVoice
{
    Q_OBJECT
public:
    WSapi4Voice(WSpeechManager* manager, const WSapi4ModeInfo& mode, std::shared_ptr<WSapi4Engine> engine);
    ~WSapi4Voice() override;

    const WSapi4ModeInfo& modeInfo() const { return m_mode; }
    bool isOpen() const { return m_open; }

    int sapiVersion() const override;
    QString name() const override;
    QString manufacturer() const override;
    void setSpeed(int speed) override;
    int speed() const override;
    WCml::Language language() const override;

    // Engine notifications (the engine calls these while the mode is open).
    void textStarted();
    void wordPosition(qint64 byteOffset);
    void audioStopped();

public slots:
    bool select() override;
    void deselect() override;
    bool say(const QString& text, bool sayOnly, bool useXml = true) override;
    void stop() override;

private:
    void log(const QString& text) const;
    // The engine's speed range; the engine's current speed is left changed.
    void findRange(quint32* min, quint32* max) const;

    WSapi4ModeInfo m_mode;
    std::shared_ptr<WSapi4Engine> m_engine;
    bool m_open = false;
    mutable QString m_name;
    mutable QString m_manufacturer;
    mutable int m_language = -1;
};
