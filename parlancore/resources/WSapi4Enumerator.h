#pragma once
#include <QList>
#include <QString>

#include <memory>

class WSapi4Engine;
class WSapi4Voice;
class WSpeechManager;

// Lists the modes of an older-generation speech engine as voices, handed to
// the speech manager. This platform has no such engine: without one the
// enumerator finds no voices and logs why.
class WSapi4Enumerator
{
public:
    explicit WSapi4Enumerator(WSpeechManager* manager, std::shared_ptr<WSapi4Engine> engine = nullptr);
    virtual ~WSapi4Enumerator();

    // True when at least one voice was found.
    bool enumerate();
    QList<WSapi4Voice*> voices() const { return m_voices; }

private:
    void log(const QString& text) const;

    WSpeechManager* m_manager;
    std::shared_ptr<WSapi4Engine> m_engine;
    QList<WSapi4Voice*> m_voices;
};
