#ifndef WCSVTABLE_H
#define WCSVTABLE_H

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A delimited text table with a header line, as the symbol set ships its
// name tables: comma- or semicolon-separated, fields optionally quoted with
// '"' (a doubled quote inside a quoted field is one quote), a leading UTF-8
// byte-order mark and CR/LF line ends tolerated. Cells are looked up by the
// header's column names.
class WCsvTable
{
public:
    // Parses text. The separator is guessed from the header line when 0:
    // whichever of ',' and ';' occurs more often outside quotes.
    bool parse(const QString &text, QChar separator = QChar());
    bool load(const QString &path, QChar separator = QChar());

    QString errorString() const { return m_error; }
    QStringList header() const { return m_header; }
    int columnIndex(const QString &name) const { return m_columns.value(name, -1); }
    bool hasColumn(const QString &name) const { return m_columns.contains(name); }

    int rowCount() const { return m_rows.size(); }
    QStringList row(int index) const { return m_rows.value(index); }
    // The cell of a row under a header name; empty when either is unknown or
    // the row is short.
    QString cell(int row, const QString &column) const;
    // The line of the source text a row began on (1-based, header is line 1).
    int lineOfRow(int row) const { return m_lines.value(row); }

private:
    QString m_error;
    QStringList m_header;
    QHash<QString, int> m_columns;
    QList<QStringList> m_rows;
    QList<int> m_lines;
};

#endif
