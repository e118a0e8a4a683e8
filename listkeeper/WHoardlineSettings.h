#pragma once

#include <QObject>
#include <QString>

// The wordlist program's preferences: picture cache level, whether edits
// are abandoned only after asking, whether the message console shows, and
// where embedded pictures go for the older programs. The values live in
// memory; they reach the settings file, under "/defaults/system", only as
// stored defaults.
class WHoardlineSettings : public QObject
{
    Q_OBJECT
public:
    explicit WHoardlineSettings(QObject* parent = nullptr);

    int cacheLevel() const { return m_cacheLevel; }
    bool promptAbandon() const { return m_promptAbandon; }
    bool useMyPics1() const { return m_useMyPics1; }
    bool usePicsA() const { return m_usePicsA; }
    bool showConsole() const { return m_showConsole; }
    QString myPics1Dir() const { return m_myPics1Dir; }
    QString myPics2Dir() const { return m_myPics2Dir; }
    QString myPics1ExportPath() const { return m_myPics1ExportPath; }
    QString myPics2ExportPath() const { return m_myPics2ExportPath; }
    QString legacyWordlistsPath() const { return m_legacyWordlistsPath; }

    void setCacheLevel(int level);
    void setPromptAbandon(bool on);
    void setUseMyPics1(bool on);
    void setUsePicsA(bool on);
    void setShowConsole(bool on);
    void storePromptAbandon(bool on);

    bool writeCacheLevel();
    bool writePromptAbandon();
    bool writeUseMyPics1();
    bool writeShowConsole();
    bool writeUsePicsA();
    bool writeDefaults();
    // Reads the five keys; false at the first missing or invalid one.
    bool readDefaults();

    static QString key(const char* name);

signals:
    void cacheLevelChanged(int level);
    void promptAbandonChanged(bool on);
    void showConsoleChanged(bool on);
    void picsAModeChanged(bool on);
    void myPics1or2ExportChanged(bool on);

public slots:
    void setMyPicsPathsExport(bool usePicsA);

private:
    bool writeKey(const char* name, int value);

    QString m_myPics1ExportPath;
    QString m_myPics2ExportPath;
    QString m_myPics1Dir;
    QString m_myPics2Dir;
    int m_cacheLevel = 1;
    bool m_promptAbandon = true;
    bool m_useMyPics1 = true;
    bool m_usePicsA = true;
    QString m_legacyWordlistsPath;
    bool m_showConsole = false;
};
