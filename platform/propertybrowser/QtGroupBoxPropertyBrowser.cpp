/*
 * Builds a column of group boxes, one per top-level property, and replaces it whole on each
 * rebuild.
 */
#include "QtGroupBoxPropertyBrowser.h"

#include "QtProperty.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

QtGroupBoxPropertyBrowser::QtGroupBoxPropertyBrowser(QWidget* parent)
    : QtAbstractPropertyBrowser(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

QtGroupBoxPropertyBrowser::~QtGroupBoxPropertyBrowser() = default;

// Everything built here hangs below m_content, so deleting that one widget removes the old boxes,
// labels and editors. Rows are made for direct sub-properties; a top-level property's own value
// and deeper levels are not shown.
void QtGroupBoxPropertyBrowser::rebuild()
{
    // Editors go with their old content; their factories forget them.
    delete m_content;
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    for (QtProperty* top : properties()) {
        auto* box = new QGroupBox(top->propertyName(), m_content);
        auto* rows = new QFormLayout(box);
        for (QtProperty* sub : top->subProperties())
            rows->addRow(new QLabel(sub->propertyName(), box), makeEditor(sub, box));
        column->addWidget(box);
    }
    // The stretch takes up spare height, keeping the boxes together at the top.
    column->addStretch();
    m_layout->addWidget(m_content);
}

#include "moc_QtGroupBoxPropertyBrowser.cpp"
