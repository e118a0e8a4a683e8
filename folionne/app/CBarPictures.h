#pragma once
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

class QToolButton;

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

    // A bar's button as every bar makes it: named "<bar><id>" (how tests
    // and journeys find it), its id kept as "controlId", the picture drawn
    // at the size given, the tip also its accessible name, never taking
    // the keyboard from the page.
    static QToolButton* Button(const QString& bar, int id, const QString& picture, QSize size, const QString& tip);
    // The button of that id among a bar's buttons; none when it has none.
    static QToolButton* Find(const QList<QToolButton*>& buttons, int id);
};
