/*
 * Offers a button and a text field for looking up a symbol. A click and the Return key both end in
 * slotFindClicked, which emits findRequest when there is text. An event filter on the field
 * separately reports its gaining focus.
 */
#include "WSymbolFinderWidget.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

WSymbolFinderWidget::WSymbolFinderWidget(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WSymbolFinderWidgetClass"));
    resize(208, 24);
    setWindowTitle(QCoreApplication::translate("WSymbolFinderWidgetClass", "WSymbolFinderWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("hboxLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("extendedControlFrame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    // Maximum keeps the frame from growing taller than its contents ask for, while the width may
    // still stretch.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy.setHeightForWidth(frame->sizePolicy().hasHeightForWidth());
    frame->setSizePolicy(policy);
    auto* inner = new QHBoxLayout(frame);
    inner->setObjectName(QStringLiteral("hboxLayout1"));
    inner->setSpacing(6);
    inner->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(QCoreApplication::translate("WSymbolFinderWidgetClass", "Find Symbol"), frame);
    m_button->setObjectName(QStringLiteral("findButton"));
    m_edit = new QLineEdit(frame);
    m_edit->setObjectName(QStringLiteral("findEdit"));
    inner->addWidget(m_button);
    inner->addWidget(m_edit);
    layout->addWidget(frame);
    // Focus given to the bar goes into the field; the field's own focus is
    // announced so that typing leaves the document.
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    connect(m_button, &QPushButton::clicked, this, &WSymbolFinderWidget::slotFindClicked);
    connect(m_edit, &QLineEdit::returnPressed, this, &WSymbolFinderWidget::slotFindClicked);
}

WSymbolFinderWidget::~WSymbolFinderWidget() = default;

// Replaces the text without starting a search: setting it from code does not emit returnPressed.
void WSymbolFinderWidget::setFindText(const QString& findText)
{
    m_edit->setText(findText);
}

void WSymbolFinderWidget::clearFindText()
{
    m_edit->setText(QString());
}

// An empty field sends nothing. The text is not trimmed, so a field holding just spaces still
// causes a request.
void WSymbolFinderWidget::slotFindClicked()
{
    if (!m_edit->text().isEmpty())
        emit findRequest(m_edit->text());
}

// The filter merely observes: the event goes on to the base class, so the field still receives its
// focus. Focus given to the bar itself is reported too, because the focus proxy passes it to the
// field.
bool WSymbolFinderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        emit gainedFocus();
    return QWidget::eventFilter(watched, event);
}

#include "moc_WSymbolFinderWidget.cpp"
