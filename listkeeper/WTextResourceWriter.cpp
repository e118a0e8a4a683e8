/*
 * Joins the words into one text in the order of the entries, encodes it and writes it through a
 * QSaveFile. A failure leaves its reason in m_lastError.
 */
#include "WTextResourceWriter.h"

#include "WAbstractTykResourceWriter.h"
#include "WResourceData.h"

#include <QSaveFile>

bool WTextResourceWriter::exportResource(const QString& fileName, QObject* resourceData)
{
    m_lastError.clear();
    auto* data = qobject_cast<WResourceData*>(resourceData);
    if (!data) {
        m_lastError = tr("There is no wordlist to write.");
        return false;
    }
    QString text;
    int n = 0;
    // With 21 words, n = 19 puts CR LF after the 20th and the 21st ends in a TAB.
    for (auto it = data->entries().cbegin(); it != data->entries().cend(); ++it, ++n)
        text += it.value().first + (n % 20 == 19 ? QStringLiteral("\r\n") : QStringLiteral("\t"));
    QSaveFile file(fileName);
    const QByteArray bytes = WAbstractTykResourceWriter::utf16WithMark(text);
    // The target is replaced only by commit, which is reached after a complete write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_lastError = tr("The file cannot be written: %1").arg(file.errorString());
        return false;
    }
    return true;
}

#include "moc_WTextResourceWriter.cpp"
