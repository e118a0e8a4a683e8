#include "WKeyGrabberWidget.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

WKeyGrabberWidget::WKeyGrabberWidget(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WKeyGrabberWidgetClass"));
    setWindowModality(Qt::ApplicationModal);
    resize(185, 72);
    setWindowTitle(tr("Select key"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(9, 9, 9, 9);
    auto* label = new QLabel(tr("Press A Key"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    grid->addWidget(label, 0, 0);
}

WKeyGrabberWidget::~WKeyGrabberWidget() = default;

void WKeyGrabberWidget::showEvent(QShowEvent* event)
{
    WDialogBase::showEvent(event);
    grabKeyboard();
}

void WKeyGrabberWidget::hideEvent(QHideEvent* event)
{
    // However the window goes, the keyboard goes back to the program.
    releaseKeyboard();
    WDialogBase::hideEvent(event);
}

void WKeyGrabberWidget::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag says where the key is, not that another is held.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (held != Qt::NoModifier || event->key() == Qt::Key_Meta || event->key() == 0) {
        event->ignore();
        return;
    }
    event->accept();
    m_key = event->key();
    releaseKeyboard();
    // Escape would otherwise reject: the key was taken, so the grab succeeded.
    accept();
}

// The meta-object code of this class, compiled with it.
#include "moc_WKeyGrabberWidget.cpp"
