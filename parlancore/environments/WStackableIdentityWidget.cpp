/*
 * Pairs a one-line name editor with a multi-line notes editor and turns their edits into this
 * widget's own signals. A name is announced once the edit is finished, notes at each change of
 * text. Values set from code take the same signals, except when they are loaded from a stackable,
 * which is done silently.
 */
#include "WStackableIdentityWidget.h"

#include "WAbstractStackable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

WStackableIdentityWidget::WStackableIdentityWidget()
    : m_name(new QLineEdit(this))
    , m_notes(new QTextEdit(this))
{
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Name: "), this));
    row->addWidget(m_name);
    column->addLayout(row);
    column->addWidget(new QLabel(tr("Notes:"), this));
    column->addWidget(m_notes);
    connect(m_name, &QLineEdit::editingFinished, this, &WStackableIdentityWidget::slotNameChanged);
    connect(m_notes, &QTextEdit::textChanged, this, &WStackableIdentityWidget::slotNotesChanged);
}

WStackableIdentityWidget::~WStackableIdentityWidget() = default;

void WStackableIdentityWidget::setValuesFromStackable(WAbstractStackable* stackable)
{
    // A null stackable leaves the values shown so far in place.
    if (!stackable)
        return;
    // setName emits nameChanged itself, so this widget must be blocked as well as the notes
    // editor; otherwise loading would look like an edit by the user.
    const QSignalBlocker block(this);
    const QSignalBlocker blockNotes(m_notes);
    setName(stackable->displayName());
    setNotes(stackable->notes());
}

QString WStackableIdentityWidget::name() const
{
    return m_name->text();
}

void WStackableIdentityWidget::setName(const QString& name)
{
    // setText does not trigger editingFinished, hence the explicit emit that follows.
    m_name->setText(name);
    emit nameChanged(name);
}

QString WStackableIdentityWidget::notes() const
{
    return m_notes->toPlainText();
}

void WStackableIdentityWidget::setNotes(const QString& notes)
{
    m_notes->setPlainText(notes);
}

void WStackableIdentityWidget::slotNameChanged()
{
    emit nameChanged(name());
}

void WStackableIdentityWidget::slotNotesChanged()
{
    emit notesChanged(notes());
}

#include "moc_WStackableIdentityWidget.cpp"
