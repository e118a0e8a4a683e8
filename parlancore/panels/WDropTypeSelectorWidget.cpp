/*
 * Keeps two checkable buttons exclusive by hand, without a button group. A click reaches
 * selectionChanged, which sets both check marks through setSelectedDropType and then emits
 * dropTypeChanged. The answer is read from the symbol button alone, which starts checked, so the
 * first drop type is 1.
 */
#include "WDropTypeSelectorWidget.h"

#include "private/WPanelServices.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QToolButton>

WDropTypeSelectorWidget::WDropTypeSelectorWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WDropTypeSelectorWidgetClass"));
    resize(234, 58);
    setMinimumHeight(58);
    setWindowTitle(QCoreApplication::translate("WDropTypeSelectorWidgetClass", "Graphic Drop Type Selector"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(131, 40, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto make = [this](const QString& name, const char* tip, const QString& icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setMinimumSize(40, 40);
        b->setIconSize(QSize(40, 40));
        b->setToolTip(QCoreApplication::translate("WDropTypeSelectorWidgetClass", tip));
        nsPanelServices::setButtonIcon(b, icon);
        return b;
    };
    m_inline = make(QStringLiteral("inlineDropButton"), "Insert symbols into the document", QStringLiteral("insertpic"));
    m_symbol = make(QStringLiteral("symbolDropButton"), "Replace symbols", QStringLiteral("imgtosym"));
    m_symbol->setChecked(true);
    layout->addWidget(m_inline);
    layout->addWidget(m_symbol);
    connect(m_inline, &QToolButton::clicked, this, &WDropTypeSelectorWidget::selectionChanged);
    connect(m_symbol, &QToolButton::clicked, this, &WDropTypeSelectorWidget::selectionChanged);
}

WDropTypeSelectorWidget::~WDropTypeSelectorWidget() = default;

int WDropTypeSelectorWidget::selectedDropType() const
{
    return m_symbol->isChecked() ? 1 : 0;
}

// Any value other than 1 selects the inline button, so setting 2 reads back as 0. setChecked does
// not emit clicked, so a change made from code neither comes back through selectionChanged nor
// emits dropTypeChanged.
void WDropTypeSelectorWidget::setSelectedDropType(int dropType)
{
    m_symbol->setChecked(dropType == 1);
    m_inline->setChecked(dropType != 1);
}

// Qt has toggled the button by the time clicked arrives: clicking the checked one has just
// switched it off, which would leave neither checked. Without a sender the symbol button is
// chosen.
void WDropTypeSelectorWidget::selectionChanged()
{
    // The clicked button is the choice, also when it was checked already.
    setSelectedDropType(sender() == m_inline ? 0 : 1);
    emit dropTypeChanged();
}

#include "moc_WDropTypeSelectorWidget.cpp"
