/*
 * Parses delimited text in one pass over its characters, collecting fields into records, then
 * takes the first record as the header and maps its names to column positions. load adds file
 * reading and puts the path before parse's error. Rows and their starting line numbers are kept in
 * two lists with the same indexes, so callers such as WLexiconBuilder can report the source line
 * of a bad cell.
 */
#include "WCsvTable.h"

#include <QFile>

namespace {

// Counts up to the first line end outside quotes. A doubled quote flips the state twice and so
// changes nothing. "id;name;\"a,b\"" counts two semicolons and no comma, giving ';'; a tie gives
// ','.
QChar guessSeparator(const QString &text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\n') && !quoted)
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
    }
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

} // namespace

bool WCsvTable::load(const QString &path, QChar separator)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!parse(QString::fromUtf8(bytes), separator)) {
        m_error = path + QStringLiteral(": ") + m_error;
        return false;
    }
    return true;
}

bool WCsvTable::parse(const QString &source, QChar separator)
{
    m_error.clear();
    m_header.clear();
    m_columns.clear();
    m_rows.clear();
    m_lines.clear();

    QString text = source;
    // A mark left in place would become part of the first column's name, and lookups of that name
    // would fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (separator.isNull())
        separator = guessSeparator(text);

    QList<QStringList> records;
    QList<int> recordLines;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    int recordLine = 1;
    const int n = text.size();

    auto endRecord = [&]() {
        fields.append(field);
        field.clear();
        fieldWasQuoted = false;
        // A line holding nothing at all is not a record.
        if (!(fields.size() == 1 && fields.first().isEmpty())) {
            // Dropped blank lines still count in line, so the numbers of later rows stay right.
            records.append(fields);
            recordLines.append(recordLine);
        }
        fields.clear();
    };

    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // The second quote of a pair is skipped here, or it would be taken for the closing
                // one: "a""b" in quotes reads as a"b.
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field.append(c);
            }
            continue;
        }
        // A quote opens a quoted field only at the field's start; further in, as in 5" pipe, it is
        // ordinary text.
        if (c == QLatin1Char('"') && field.isEmpty() && !fieldWasQuoted) {
            quoted = true;
            fieldWasQuoted = true;
        } else if (c == separator) {
            fields.append(field);
            field.clear();
            fieldWasQuoted = false;
        } else if (c == QLatin1Char('\r')) {
            // CR of a CR/LF pair, or a lone CR line end
            if (i + 1 >= n || text.at(i + 1) != QLatin1Char('\n')) {
                endRecord();
                ++line;
                recordLine = line;
            }
        } else if (c == QLatin1Char('\n')) {
            endRecord();
            ++line;
            recordLine = line;
        } else {
            field.append(c);
        }
    }
    if (quoted) {
        m_error = QStringLiteral("line %1: quoted field not closed").arg(recordLine);
        return false;
    }
    // Ends a last line that has no line end. After "a," the field is empty but fields is not, so
    // the trailing empty cell is kept.
    if (!field.isEmpty() || !fields.isEmpty())
        endRecord();

    if (records.isEmpty()) {
        m_error = QStringLiteral("no header line");
        return false;
    }
    m_header = records.takeFirst();
    // Taken off together with the header record, so that m_lines and m_rows keep matching indexes.
    recordLines.takeFirst();
    for (int i = 0; i < m_header.size(); ++i) {
        const QString name = m_header.at(i).trimmed();
        // Unnamed columns may occur more than once; they get no lookup name but keep their
        // position, so the columns after them do not shift.
        if (name.isEmpty())
            continue;
        if (m_columns.contains(name)) {
            m_error = QStringLiteral("column \"%1\" appears twice in the header").arg(name);
            return false;
        }
        m_columns.insert(name, i);
    }
    m_rows = records;
    m_lines = recordLines;
    return true;
}

QString WCsvTable::cell(int row, const QString &column) const
{
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= m_rows.size())
        return QString();
    return m_rows.at(row).value(c);
}
