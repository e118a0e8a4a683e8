#include "WAbstractTykResourceReader.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

bool WAbstractTykResourceReader::readFile(const QString& fileName, QList<WWordlistEntry>& entries)
{
    m_lastError.clear();
    m_emptyWordlist = false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = tr("The file cannot be opened: %1").arg(file.errorString());
        return false;
    }
    if (file.size() == 0) {
        m_emptyWordlist = true;
        return true;
    }
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf16LE);
    stream.setAutoDetectUnicode(true);
    const QString countLine = stream.readLine();
    if (countLine.isEmpty()) {
        m_lastError = tr("The first line holds no number of entries.");
        return false;
    }
    // A count that is no number counts as none.
    bool ok = false;
    qint64 expected = countLine.toLongLong(&ok, 10);
    if (!ok)
        expected = 0;
    QList<WWordlistEntry> read;
    for (QString line = stream.readLine(); !line.isNull(); line = stream.readLine()) {
        // A file of more lines than it says is damaged: stop counting early
        // rather than reading without end.
        if (read.size() > expected)
            break;
        read.append(parseLine(line));
    }
    if (read.size() != expected) {
        m_lastError = read.size() > expected
                          ? tr("The file says it holds %1 entries but holds more.").arg(expected)
                          : tr("The file says it holds %1 entries but holds %2.").arg(expected).arg(read.size());
        return false;
    }
    // "0" and no entry line is an empty wordlist; a first line that is no
    // number counts as none, but the file is no wordlist the program wrote.
    m_emptyWordlist = ok && expected == 0 && read.isEmpty();
    entries.append(read);
    return true;
}

#include "moc_WAbstractTykResourceReader.cpp"
