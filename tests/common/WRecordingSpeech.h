#pragma once
// A speech manager for tests whose voices only write down what they are
// given: no audio at all. For the folders at or above the resources layer.
#include "WGenericSapiVoice.h"
#include "WSpeechManager.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

// Writes each text it is given into a list it may share with other voices,
// and whether the words were to be reported as they are spoken.
class WRecordingVoice : public WGenericSapiVoice
{
public:
    WRecordingVoice(WSpeechManager* manager, const QString& name, QStringList* said, QList<bool>* wordReports)
        : WGenericSapiVoice(manager), m_name(name), m_said(said), m_wordReports(wordReports)
    {
    }
    int sapiVersion() const override { return 5; }
    QString name() const override { return m_name; }
    bool say(const QString& text, bool sayOnly, bool) override
    {
        *m_said << text;
        *m_wordReports << !sayOnly;
        return true;
    }

private:
    QString m_name;
    QStringList* m_said;
    QList<bool>* m_wordReports;
};

// One recording voice for each name given, the first selected; what any of
// them says lands in said.
class WRecordingSpeech : public WSpeechManager
{
public:
    explicit WRecordingSpeech(const QStringList& names = {QStringLiteral("written")})
    {
        for (const QString& name : names) {
            auto* voice = new WRecordingVoice(this, name, &said, &wordReports);
            voices << voice;
            addVoice(voice);
        }
        selectVoice(voices.first());
    }
    bool initialise() override { return true; }
    void uninitialise() override {}
    QString currentName() const { return currentVoice() ? currentVoice()->name() : QString(); }
    // Lets the manager's queue hand its sentences on (it takes a few queued
    // steps).
    static void drain()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    QStringList said;
    QList<bool> wordReports;
    QList<WRecordingVoice*> voices;
};
