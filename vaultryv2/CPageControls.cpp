/*
 * Makes buttons and line edits without a parent, so a layout must take them, and names them so
 * that findChild can reach them.
 */
#include "CPageControls.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton* CPageControls::Button(const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* CPageControls::Field(const char* name, bool readOnly)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    return e;
}
