#pragma once
#include <QColor>
#include <QString>

// The character formatting of a stretch of text: font face, size (logical
// units), weight (50 normal, 75 bold), italic, underline, shadow and colour.
class WTextFormattingInfo
{
public:
    WTextFormattingInfo() = default;
    WTextFormattingInfo(const QString& face, int size, int weight, bool italic, bool underline, bool shadow,
                        const QColor& colour);

    // Compares everything; the face without regard to case.
    bool operator==(const WTextFormattingInfo& other) const;
    bool operator!=(const WTextFormattingInfo& other) const { return !(*this == other); }

    // A formatting no real text has: it differs from every other.
    static WTextFormattingInfo sentinel();

    QString face = QStringLiteral("arial");
    int size = 70;
    int weight = 50;
    bool italic = false;
    bool underline = false;
    bool shadow = false;
    QColor colour = QColor(0, 0, 0);
};
