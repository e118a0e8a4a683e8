#pragma once
// Shared by the tests of the settings and defaults store: a store of its own
// over three settings files in a fresh temporary folder (per-user, global,
// common), an empty symbol-database folder, and a speech manager with voices
// to choose from.
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WVoice.h"
#include "WXmlSettings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QUuid>
#include <list>
#include <memory>

// Answers for the voices it was given; the first is the recommended one of
// each language.
class WFakeSpeechManager : public WSpeechManager
{
public:
    using WSpeechManager::selectVoice;

    void addVoice(const QString& name, WCml::Language language) { m_voices.emplace_back(name, language); }

    bool initialise() override { return true; }
    void uninitialise() override {}
    const WVoice* getRecommendedVoice(const QString& languageName) const override
    {
        for (const WVoice& voice : m_voices) {
            if (WCml::languageString(voice.language()) == languageName)
                return &voice;
        }
        return nullptr;
    }
    bool selectVoice(const WVoice* voice) override
    {
        m_current = voice;
        return voice != nullptr;
    }
    const WVoice* getVoice(const QString& name) const override
    {
        for (const WVoice& voice : m_voices) {
            if (voice.name() == name)
                return &voice;
        }
        return nullptr;
    }
    const WVoice* currentVoice() const override { return m_current; }

private:
    std::list<WVoice> m_voices;
    const WVoice* m_current = nullptr;
};

class WSettingsFixture
{
public:
    WSettingsFixture()
        : m_settings(m_dir.filePath(QStringLiteral("local.xml")), m_dir.filePath(QStringLiteral("global.xml")),
                     m_dir.filePath(QStringLiteral("common.xml")), QStringLiteral("Quillpage"))
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("sdb"));
        services.settings = &m_settings;
        services.symbolDatabaseFolder = m_dir.filePath(QStringLiteral("sdb")) + QLatin1Char('/');
        services.systemLocale = QLocale(QLocale::English, QLocale::UnitedKingdom);
        services.interfaceLanguage = QStringLiteral("English_UK");
    }

    bool valid() const { return m_dir.isValid(); }
    WXmlSettings& settings() { return m_settings; }

    // A store over these settings; services may be adjusted before.
    std::unique_ptr<WSettingsAndDefaults> make() { return std::make_unique<WSettingsAndDefaults>(services); }

    void addSymbolDatabase(WCml::Language language)
    {
        QFile file(services.symbolDatabaseFolder + WCml::languageString(language) + QStringLiteral(".sdb"));
        file.open(QIODevice::WriteOnly);
    }

    // The per-user value of a key given with its full path.
    QString local(const QString& key)
    {
        WXmlSettings localOnly(m_settings.localPath(), QString(), QString(), QStringLiteral("Quillpage"));
        return localOnly.readValue(key);
    }

    static QString key(const QString& name) { return QStringLiteral("/defaults/userEventManager/") + name; }

    // First-run values, each different from the constructor's and from the
    // others of its type, so that a value landing under the wrong key shows.
    static void writeFirstRun(WSettingsAndDefaults& store,
                              const QString& defaultWordlist = QStringLiteral("{6f1c2a3b-0000-4000-8000-000000000001}"))
    {
        store.writeDefaults(
            /*showSpellErrors*/ true, /*speakAfterLetter*/ true, /*speakAfterWord*/ false,
            /*speakAfterSentence*/ true, WSettingsAndDefaults::SampledSpeechType(3), /*unused*/ 77,
            /*localeVoice*/ QStringLiteral("Kate"), /*zoomLevel*/ 150, WSettingsAndDefaults::BrowsePicsB,
            QStringLiteral("/pics/a"), QStringLiteral("/pics/b"), QColor(10, 20, 30), QColor(11, 21, 31),
            QColor(12, 22, 32), QColor(13, 23, 33), QStringLiteral("Andika"), QStringLiteral("Comic Sans MS"),
            /*fontSize*/ 1200, /*graphicSize*/ 2500, /*dropInGrSize*/ 3500, /*showPlurals*/ false,
            /*showTense*/ true, /*showErEst*/ false, /*showPronouns*/ true, /*showDiminutives*/ false,
            /*showDemonstratives*/ true, /*showSymbols*/ false, /*showInColor*/ true, /*textOnTop*/ true,
            QColor(200, 210, 220), /*paperLayout*/ 2, QColor(1, 2, 3), /*skinTone*/ 4,
            /*mouseWheelScrollLines*/ 6, /*horzLeading*/ 11, /*vertLeading*/ 12, /*interParaLeading*/ 13,
            /*tabColumns*/ 14, /*undoLevel*/ 15, /*cacheLevel*/ 4, /*autoRestoreTime*/ 120,
            /*hasAccess*/ false, WConcept::VOV, /*symbolisationChoice*/ 0, defaultWordlist);
    }

    WSettingsAndDefaults::Services services;

private:
    QTemporaryDir m_dir;
    WXmlSettings m_settings;
};
