#pragma once
#include <QIcon>
#include <QString>

// The icon of a cell action from the program's icon provider; an empty icon
// when the program has none (tests, tools).
class WCommandIcon
{
public:
    static QIcon get(const QString& name);

private:
    WCommandIcon() = delete;
};
