#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>

class WXmlSettings;

// The last files the user opened or saved, of one kind (documents in use
// mode, environments in design mode), newest first, at most five, kept in
// the user's settings between runs: group "/user", the keys made of the
// settings key and an index 0 to 4 ("RecentFile0".."RecentFile4"), index 0
// the oldest, the unused keys empty. The recent-files menus show the list.
class WRecentFiles : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxEntries = 5;

    // Settings null: the program's, when it has them; with none (or an
    // empty key) the list lives for the running program only.
    explicit WRecentFiles(const QString& settingsKey, WXmlSettings* settings = nullptr, QObject* parent = nullptr);
    ~WRecentFiles() override;

    QString settingsKey() const { return m_settingsKey; }
    // Newest first; read from the settings at the first question.
    QStringList files() const;

public slots:
    // The file goes to the top (once); the oldest goes when there are too
    // many.
    void add(const QString& path);
    // A file that has gone leaves the list.
    void remove(const QString& path);

signals:
    void changed();

private:
    WXmlSettings* settings() const;
    void readOnce() const;
    void write();

    QString m_settingsKey;
    QPointer<WXmlSettings> m_settings;
    mutable QStringList m_files; // oldest first, as stored
    mutable bool m_read = false;
};
