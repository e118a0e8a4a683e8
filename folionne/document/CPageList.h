#pragma once
#include <QList>
#include <QString>

// A list of pages as the person types it for the page commands (paste a
// page, copy a frame to pages): numbers and ranges separated by commas,
// such as "1,3-5,8-", where a last range left open runs to the last page.
class CPageList
{
public:
    // The most pages one list names; a longer list is cut there.
    static constexpr int MaxPages = 200;

    // The pages the text names, in its order, at most MaxPages of them;
    // cut (when given) tells whether the text named more. Numbers are read
    // as the C library reads them: leading blanks skipped, a sign allowed,
    // no digits read as 0. A range whose end lies before its start names
    // nothing.
    static QList<int> Parse(const QString& text, int pageCount, bool* cut = nullptr);
};
