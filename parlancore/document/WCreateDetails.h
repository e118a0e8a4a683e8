#pragma once
#include <QColor>
#include <QString>

// The settings new text is made with: font, sizes of text, symbols and
// picword, and the symbol display choices. The cursor manager keeps the
// current ones; without one, the defaults below apply.
class WCreateDetails
{
public:
    int size = 1000;             // text size, logical units
    int weight = 50;             // 50 normal, 75 bold
    bool italic = false;
    bool underline = false;
    bool shadow = false;
    QString face = QStringLiteral("arial");
    QColor colour = QColor(0, 0, 0);
    int picwordHeight = 160;     // drawable units
    int symbolHeight = 3000;     // logical units
    int potentialSymbolHeight = 3000;
    bool showSymbols = true;
    int skinTone = 0;
    bool showColour = true;
    bool bullet = false;
    QColor lineColour = QColor(0, 0, 0);
    int qualifierCode = 1365;

    // The details the next text takes; changes through the reference stay.
    static WCreateDetails& current();
};
