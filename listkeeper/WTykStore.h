#pragma once

#include <QString>
#include <QStringList>

// The text fields of one line of the older wordlist formats: 0 word,
// 1 concept code, 2 priority, 3 to 11 the pictures (main, full-left,
// top-left, bottom-left, full-right, top-right, bottom-right, top, extra),
// 12 and 13 kept empty by this program's writers (the page-layout program
// reads field 13 as a colour, so nothing else may go there).
class WTykStore
{
public:
    WTykStore();
    virtual ~WTykStore() = default;
    WTykStore(const WTykStore&) = default;
    WTykStore& operator=(const WTykStore&) = default;

    virtual int fieldCount() const { return 14; }
    virtual void setField(int index, const QString& text);
    virtual QString field(int index) const;

private:
    QStringList m_fields;
};
