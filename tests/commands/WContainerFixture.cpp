/*
 * Builds a filled grid inside a stack and turns a drawable into its XML text, so that tests can
 * compare states as strings.
 */
#include "WContainerFixture.h"

#include "WDrawableStack.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WXmlSerializer.h"

namespace WContainerTest {

WGrid* gridInStack(WDrawableStack& stack, int columns, int rows)
{
    stack.setGeometry(QRect(0, 0, 100 * columns, 50 * rows));
    WGridCell model(QRect(0, 0, 100, 50), nullptr, true);
    auto* grid = new WGrid(nullptr, columns, rows, 100, 50, &model);
    stack.addDrawable(grid);
    // The letter advances only for cells that hold a WFakeSubdocument; a 2 x 2 grid reads a, b,
    // then c, d.
    char name = 'a';
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (auto* cell = qobject_cast<WGridCell*>(grid->cellAt(r, c)))
                if (auto* text = qobject_cast<WFakeSubdocument*>(cell->subdocument()))
                    text->text = QString(QChar(name++));
    return grid;
}

QString xmlOf(const WDrawable* drawable)
{
    QString xml;
    // A null drawable gives an empty string.
    if (drawable)
        WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(const_cast<WDrawable*>(drawable))});
    return xml;
}

} // namespace WContainerTest
