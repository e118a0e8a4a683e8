/*
 * Holds a run's character formatting as a plain value, compared setting by setting.
 */
#include "WTextFormattingInfo.h"

WTextFormattingInfo::WTextFormattingInfo(const QString& face_, int size_, int weight_, bool italic_,
                                         bool underline_, bool shadow_, const QColor& colour_)
    : face(face_), size(size_), weight(weight_), italic(italic_), underline(underline_), shadow(shadow_),
      colour(colour_)
{
}

bool WTextFormattingInfo::operator==(const WTextFormattingInfo& o) const
{
    return size == o.size && weight == o.weight && italic == o.italic && underline == o.underline &&
           shadow == o.shadow && face.compare(o.face, Qt::CaseInsensitive) == 0 && colour == o.colour;
}

WTextFormattingInfo WTextFormattingInfo::sentinel()
{
    // Size is compared first, so -65535 alone sets this apart from real formatting, while two
    // sentinels still compare equal to each other.
    return WTextFormattingInfo(QStringLiteral("zyzyzy"), -65535, -65535, true, true, true, QColor());
}
