#pragma once
#include <QIcon>
#include <QString>

// The pictures of the text format, writing tools, grouping and layout
// bars, drawn by the program in one style and named after what they show
// ("bold", "alignleft", "gwframe", "group", "rotate" ...). A state a
// button is in (on, armed, unavailable) is shown by the button itself,
// pressed or greyed, not by another picture.
class CBarPictures
{
public:
    // An empty icon for a name the program does not draw.
    static QIcon Icon(const QString& name, int width, int height);
};
