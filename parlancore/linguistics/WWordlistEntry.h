#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"
#include "WDir.h"
#include "WWordlistGraphicAttachment.h"

class QDataStream;
class wl__wordlistentry;

// One wordlist entry: a word, optionally with a concept code, shown with
// certain symbols, and the pictures the entry owns. A QObject for its
// meta-object, used as a value (no parent, copied field by field).
class WWordlistEntry : public QObject
{
    Q_OBJECT
public:
    WWordlistEntry();
    explicit WWordlistEntry(const wl__wordlistentry* soap);
    WWordlistEntry(const WWordlistEntry& other);
    // Stores the word lower-cased.
    WWordlistEntry(const QString& word, const QString& conceptcode, const WCmlChildObjectList<WCmlSymbol>& symbols,
                   int priority, const QUuid& uuid);
    ~WWordlistEntry() override;

    WWordlistEntry& operator=(const WWordlistEntry& other);
    bool operator==(const WWordlistEntry& other) const;
    bool operator!=(const WWordlistEntry& other) const { return !(*this == other); }
    bool operator<(const WWordlistEntry& other) const;
    bool operator>(const WWordlistEntry& other) const;
    // Same word (case-sensitive) and the same symbols in any order.
    bool hasEqualWordAndSymbolFile(const WWordlistEntry& other) const;

    QString word() const { return m_word; }
    void setWord(const QString& word) { m_word = word; }
    QString conceptcode() const { return m_conceptcode; }
    void setConceptcode(const QString& code) { m_conceptcode = code; }
    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }
    QUuid uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    WCmlChildObjectList<WCmlSymbol> symbols() const { return m_symbols; }
    void setSymbols(const WCmlChildObjectList<WCmlSymbol>& symbols) { m_symbols = symbols; }
    void addSymbol(const WCmlSymbol& symbol) { m_symbols.append(symbol); }
    const QList<WWordlistGraphicAttachment>& customGraphics() const { return m_customGraphics; }
    void setCustomGraphics(const QList<WWordlistGraphicAttachment>& graphics) { m_customGraphics = graphics; }
    void addCustomGraphic(const WWordlistGraphicAttachment& graphic) { m_customGraphics.append(graphic); }

    // One line of a text wordlist: word|conceptcode|priority|main|fullleft|
    // topleft|bottomleft|fullright|topright|bottomright|top|extra. With embed
    // set, pictures in the user's folders are embedded as attachments.
    // Sends no attached pictures; reading takes them.
    void toGSoap(wl__wordlistentry* target) const;
    void fromGSoap(const wl__wordlistentry* source);

    static WWordlistEntry fromTykString(const QString& line, bool embed);
    // Embeds the pictures of the user's folders and of unknown numbered
    // folders, the form compiled wordlists keep.
    void convertSoftLinksTYKToTYKFFormat();

    // Picture folders used when embedding, in place of the directory
    // provider's, for tools and tests that run without the application
    // object. An empty path removes the override.
    static void setPictureFolderOverride(WDir::DirectoryIdentifier id, const QString& path);

    friend QDataStream& operator<<(QDataStream& stream, const WWordlistEntry& entry);
    friend QDataStream& operator>>(QDataStream& stream, WWordlistEntry& entry);

protected:
    QString locateTykGraphic(const QString& path, bool embed);

private:
    QString processEmbedding(const QString& path, int root);

    QString m_word;
    QString m_conceptcode;
    qint32 m_priority;
    QUuid m_uuid;
    WCmlChildObjectList<WCmlSymbol> m_symbols;
    QList<WWordlistGraphicAttachment> m_customGraphics;
};

typedef QList<WWordlistEntry> WWordlistEntryList;

Q_DECLARE_METATYPE(WWordlistEntry)
