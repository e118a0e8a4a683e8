/*
 * Turns a wordlist into the text of an export file and writes it in one go. exportResource merges
 * the data into a temporary copy, and writeFile makes one line of each entry in it: the subclass's
 * newLine supplies the fields, fillLine fills them, finishLine may add to them and joinFields
 * joins them. The whole text is ready before the file is opened.
 */
#include "WAbstractTykResourceWriter.h"

#include "WResourceData.h"
#include "WTykStore.h"

#include <QSaveFile>
#include <memory>

// Splits each 16-bit unit by hand, low byte first, so the order does not depend on the machine:
// U+20AC becomes AC 20.
QByteArray WAbstractTykResourceWriter::utf16WithMark(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(2 + 2 * text.size());
    bytes.append(char(0xFF));
    bytes.append(char(0xFE));
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool WAbstractTykResourceWriter::exportResource(const QString& fileName, QObject* resourceData)
{
    m_lastError.clear();
    auto* data = qobject_cast<WResourceData*>(resourceData);
    if (!data) {
        m_lastError = tr("There is no wordlist to write.");
        return false;
    }
    truncatedEntries.clear();
    embeddedGraphicsEntries.clear();
    renumberedEntries.clear();
    WResourceData exportCopy;
    QMap<QString, QString> emitted;
    mergeResourceData(data, &exportCopy, renumberedEntries, emitted);
    return writeFile(fileName, &exportCopy, emitted);
}

// The last field gets its bar too: fields a and b give "a|b|". A store without fields is refused.
bool WAbstractTykResourceWriter::joinFields(const WTykStore& store, QString& line)
{
    line.clear();
    if (store.fieldCount() < 1)
        return false;
    for (int i = 0; i < store.fieldCount(); ++i)
        line += store.field(i) + QLatin1Char('|');
    return true;
}

void WAbstractTykResourceWriter::finishLine(const WWordlistEntry&, WTykStore&) const {}

bool WAbstractTykResourceWriter::writeFile(const QString& fileName, WResourceData* exportCopy,
                                           QMap<QString, QString>& emitted)
{
    QStringList truncated;
    QStringList embedded;
    const WResourceData::EntryMap& entries = exportCopy->entries();
    // Must equal the number of lines that follow, as the reader refuses a file where they differ;
    // hence a failing entry ends the export instead of being skipped.
    QString text = QString::number(entries.size()) + QStringLiteral("\r\n");
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const WWordlistEntry& entry = it.value().second;
        std::unique_ptr<WTykStore> line(newLine());
        fillLine(entry, *line, truncated, embedded, emitted);
        finishLine(entry, *line);
        QString joined;
        if (!joinFields(*line, joined)) {
            m_lastError = tr("An entry could not be written.");
            return false;
        }
        // A line end inside a field would split the entry in two lines.
        joined.remove(QLatin1Char('\r'));
        joined.remove(QLatin1Char('\n'));
        text += joined + QStringLiteral("\r\n");
    }
    // Handed over only once all entries are filled, but before the file is written, so they are
    // set even if writing fails.
    truncatedEntries = truncated;
    embeddedGraphicsEntries = embedded;
    QSaveFile file(fileName);
    const QByteArray bytes = utf16WithMark(text);
    // commit() runs only after a complete write; until then QSaveFile leaves an existing file of
    // that name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_lastError = tr("The file cannot be written: %1").arg(file.errorString());
        return false;
    }
    return true;
}

#include "moc_WAbstractTykResourceWriter.cpp"
