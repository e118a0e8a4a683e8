/*
 * Loads a word-class lexicon into one byte buffer and answers look-ups by binary search over the
 * recorded line starts. load checks the shape and order of each entry line, and find relies on
 * those checks instead of repeating them. classes and endingClasses both turn their text into
 * UTF-8 and go through find.
 */
#include "WKitWordClassLexicon.h"

#include <QFile>

#include <cstring>

bool WKitWordClassLexicon::load(const QString& file, QString* error)
{
    m_data.clear();
    m_lines.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read the word-class lexicon \"%1\".").arg(file);
        return false;
    }
    m_data = f.readAll();
    if (!m_data.startsWith("parlance-lexicon\t1\n")) {
        *error = QStringLiteral("\"%1\" is not a word-class lexicon.").arg(file);
        m_data.clear();
        return false;
    }
    qsizetype pos = m_data.indexOf('\n') + 1;
    QByteArray previous;
    int lineNo = 1;
    while (pos < m_data.size()) {
        ++lineNo;
        qsizetype end = m_data.indexOf('\n', pos);
        // The last line may lack its newline.
        if (end < 0)
            end = m_data.size();
        const qsizetype tab = m_data.indexOf('\t', pos);
        // A tab at the line's start or beyond its end leaves form empty, which the next check
        // rejects along with empty classes. An empty answer from find therefore means the form is
        // not held.
        const QByteArray form = tab > pos && tab < end ? m_data.mid(pos, tab - pos) : QByteArray();
        // The search needs the forms in byte order, each once.
        if (form.isEmpty() || tab + 1 >= end || (!m_lines.isEmpty() && !(previous < form))) {
            *error = QStringLiteral("Line %1 of the word-class lexicon \"%2\" is not understood or out of order.")
                         .arg(lineNo)
                         .arg(file);
            m_data.clear();
            m_lines.clear();
            return false;
        }
        m_lines.append(int(pos));
        previous = form;
        pos = end + 1;
    }
    return true;
}

QByteArray WKitWordClassLexicon::find(const QByteArray& form) const
{
    qsizetype lo = 0;
    qsizetype hi = m_lines.size();
    const char* data = m_data.constData();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        const char* line = data + m_lines.at(mid);
        const char* tab = static_cast<const char*>(std::memchr(line, '\t', size_t(m_data.size() - m_lines.at(mid))));
        const qsizetype n = tab - line;
        int c = std::memcmp(line, form.constData(), size_t(std::min(n, form.size())));
        // When one form is a prefix of the other, the shorter sorts first, as in load's order:
        // "Haus" against "Hausen" gives -1.
        if (c == 0)
            c = n < form.size() ? -1 : (n > form.size() ? 1 : 0);
        if (c == 0) {
            const char* end = static_cast<const char*>(std::memchr(tab, '\n', size_t(data + m_data.size() - tab)));
            if (!end)
                end = data + m_data.size();
            return QByteArray(tab + 1, end - tab - 1);
        }
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return QByteArray();
}

QString WKitWordClassLexicon::classes(const QString& form) const
{
    if (m_lines.isEmpty() || form.isEmpty())
        return QString();
    return QString::fromUtf8(find(form.toUtf8()));
}

QString WKitWordClassLexicon::endingClasses(const QString& form) const
{
    if (m_lines.isEmpty())
        return QString();
    const bool capital = form.at(0).isUpper();
    // The smallest k leaves the longest ending, so the first hit wins. "Gartenhaus" tries
    // "Rtenhaus" at k = 2 and gets down to "Haus" at k = 6, the last with four letters.
    for (qsizetype k = 2; k + 4 <= form.size(); ++k) {
        if (form.at(k) == QLatin1Char('-'))
            continue;
        QString ending = form.mid(k);
        if (capital)
            ending[0] = ending.at(0).toUpper();
        const QByteArray found = find(ending.toUtf8());
        if (!found.isEmpty())
            return QString::fromUtf8(found);
    }
    return QString();
}
