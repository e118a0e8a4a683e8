/*
 * Carries the wordlist identifiers and custom entries of a request as one copyable value. Both
 * lists keep insertion order and accept duplicates, since the add methods simply append. The same
 * data can go through a data stream or a SOAP record.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QUuid>

#include "WWordlistEntry.h"

class QDataStream;
class orvanto__symboliserWordlistOptions;

// Which wordlists a symbolisation consults, in order, and the custom entries
// sent along with the request.
class WSymboliserWordlistOptions : public QObject
{
    Q_OBJECT
public:
    // Callable without arguments, which gives two empty lists.
    WSymboliserWordlistOptions(const QList<QUuid>& wordlists = QList<QUuid>(),
                               const QList<WWordlistEntry>& customEntries = QList<WWordlistEntry>());
    explicit WSymboliserWordlistOptions(const orvanto__symboliserWordlistOptions* soap);
    // Needed because QObject itself cannot be copied; assignFrom does the shared work.
    WSymboliserWordlistOptions(const WSymboliserWordlistOptions& other);
    WSymboliserWordlistOptions& operator=(const WSymboliserWordlistOptions& other);
    ~WSymboliserWordlistOptions() override;

    // The non-const overload hands out the list itself: edits through it change these options at
    // once, and the reference must not outlive the object. On a const object the read-only
    // overload is chosen.
    QList<QUuid>& wordlists() { return m_wordlists; }
    const QList<QUuid>& wordlists() const { return m_wordlists; }
    void setWordlists(const QList<QUuid>& wordlists) { m_wordlists = wordlists; }
    void addWordlist(const QUuid& wordlist) { m_wordlists.append(wordlist); }

    QList<WWordlistEntry>& customEntries() { return m_customEntries; }
    const QList<WWordlistEntry>& customEntries() const { return m_customEntries; }
    void setCustomEntries(const QList<WWordlistEntry>& entries) { m_customEntries = entries; }
    void addCustomEntry(const WWordlistEntry& entry) { m_customEntries.append(entry); }

    bool operator==(const WSymboliserWordlistOptions& other) const;
    bool operator!=(const WSymboliserWordlistOptions& other) const { return !(*this == other); }

    // Identifiers in braced text form; text that is no identifier is
    // dropped on reading.
    void toGSoap(orvanto__symboliserWordlistOptions* target) const;
    void fromGSoap(const orvanto__symboliserWordlistOptions* source);

    friend QDataStream& operator<<(QDataStream& stream, const WSymboliserWordlistOptions& options);
    friend QDataStream& operator>>(QDataStream& stream, WSymboliserWordlistOptions& options);

protected:
    void assignFrom(const WSymboliserWordlistOptions& other);

private:
    QList<QUuid> m_wordlists;
    QList<WWordlistEntry> m_customEntries;
};
