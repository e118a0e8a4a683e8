#pragma once

#include "WWordlistEntry.h"

#include <QMap>
#include <QObject>
#include <QStringList>

class WResourceData;
class WTykStore;

// The base of the writers of the older wordlist formats. The older formats
// know one symbol an entry and no embedded pictures: before writing, the
// browser's data is merged into an export copy in which each word whose
// entries had several symbols is rebuilt with its first symbol, equal
// entries dropped and the rest renumbered. While writing, picture paths take
// the older numbered-root form, and two handlers of the controller report
// entries with several symbols and write embedded pictures out as files.
// Every file is written aside and renamed over the old one only when
// complete, so a failed write leaves an existing file as it was.
class WAbstractExportResourceWriter : public QObject
{
    Q_OBJECT
public:
    using MultipleSymbolsHandler = bool (*)(QObject* parent, const WWordlistEntry& entry, QStringList& report);
    using EmbeddedGraphicsHandler = bool (*)(QObject* parent, const WWordlistEntry& entry, WTykStore& line,
                                             QStringList& report, QMap<QString, QString>& emitted);

    explicit WAbstractExportResourceWriter(QObject* parent = nullptr) : QObject(parent) {}

    virtual bool exportResource(const QString& fileName, QObject* resourceData) = 0;

    static void mergeResourceData(QObject* source, QObject* target, QStringList& rebuiltKeys,
                                  QMap<QString, QString>& emitted);
    static void prepareEntry(const WWordlistEntry& source, WWordlistEntry& result, QMap<QString, QString>& emitted);
    static bool entriesEqual(const WWordlistEntry& a, const WWordlistEntry& b);
    // A stored picture path in the older numbered-root form with "\"
    // separators ("$(PelPics)/graphics_co/cat.svg" gives "7\graphics\cat.svg").
    static QString toLegacyPicturePath(const QString& path);
    // The numbered name of a word: the word itself for 0, else "w [n]".
    static QString numberedName(const QString& word, int number);

    MultipleSymbolsHandler setMultipleSymbolsHandler(MultipleSymbolsHandler handler);
    EmbeddedGraphicsHandler setEmbeddedGraphicsHandler(EmbeddedGraphicsHandler handler);

    // What the last write reported: entries written with their first symbol
    // only, entries whose embedded pictures were written as files, and the
    // display keys the merge rebuilt.
    QStringList truncatedEntries;
    QStringList embeddedGraphicsEntries;
    QStringList renumberedEntries;
    // Why the last write failed.
    QString lastError() const { return m_lastError; }

protected:
    // The fields of one entry's line: word, concept code, priority and the
    // first symbol's pictures, after the two handlers had their say.
    void fillLine(const WWordlistEntry& entry, WTykStore& line, QStringList& truncated, QStringList& embedded,
                  QMap<QString, QString>& emitted);

    MultipleSymbolsHandler m_multipleSymbolsHandler = nullptr;
    EmbeddedGraphicsHandler m_embeddedGraphicsHandler = nullptr;
    QString m_lastError;
};
