/*
 * Asks for a symbol size and what it applies to, and can preview the choice in the document. The
 * cursor position is remembered at construction and restored before each preview and on closing,
 * so that focus changes do not lose the place. Previews are counted, and cancelling undoes that
 * many steps. The size itself is read from the editable text, not from the list's selected entry.
 */
#include "WSymbolSize.h"
#include "private/WPreviewButtonRow.h"

#include "WCursorManager.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

WSymbolSize::WSymbolSize(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WSymbolSizeClass"));
    setWindowTitle(tr("Symbol Size"));
    resize(269, 181);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(tr("Symbol Size (mm )"), this));
    sizeRow->addStretch();
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("symSizeCombo"));
    m_size->setEditable(true);
    m_size->setFocusPolicy(Qt::NoFocus);
    m_size->setContextMenuPolicy(Qt::NoContextMenu);
    for (int step : {8, 12, 14, 16, 21, 24, 34, 46, 60, 76})
        m_size->addItem(QString::number(step));
    sizeRow->addWidget(m_size);
    layout->addLayout(sizeRow, 0, 0);

    auto* applyTo = new QLabel(tr("Apply to:"), this);
    applyTo->setObjectName(QStringLiteral("label_5"));
    layout->addWidget(applyTo, 1, 0);
    auto* choices = new QHBoxLayout;
    // All three radio buttons have the dialog as parent and so exclude one another, though they
    // sit in different rows. With "Future drop in Graphic" checked, wholeDocument() is therefore
    // false.
    m_allDocument = new QRadioButton(tr("whole document"), this);
    m_allDocument->setObjectName(QStringLiteral("allDocument"));
    m_selectedSymbols = new QRadioButton(tr("current symbol(s)"), this);
    m_selectedSymbols->setObjectName(QStringLiteral("selectedSymbols"));
    choices->addWidget(m_allDocument);
    choices->addWidget(m_selectedSymbols);
    layout->addLayout(choices, 2, 0);
    m_dropIn = new QRadioButton(tr("Future drop in Graphic"), this);
    m_dropIn->setObjectName(QStringLiteral("dropInGr"));
    layout->addWidget(m_dropIn, 3, 0);
    m_selectedSymbols->setChecked(true);
    layout->setRowStretch(4, 1);

    auto* buttons = new WPreviewButtonRow(this, [this] { apply(); });
    buttons->insertStretch(0);
    layout->addLayout(buttons, 5, 0);

    if (WCursorManager* cursor = WCursorManager::mgr())
        m_position = cursor->cursorPosition();
}

WSymbolSize::~WSymbolSize() = default;

// The value need not be one of the listed steps, and its range is not checked here.
void WSymbolSize::setGraphicSize(int value)
{
    m_size->setEditText(QString::number(value));
}

// Text that is not a whole decimal number gives 0: " 24 " gives 24, but "24mm" and "12.5" give 0.
// As apply() ignores sizes below 8, such input previews nothing.
int WSymbolSize::enteredSize() const
{
    bool ok = false;
    const int size = m_size->currentText().trimmed().toInt(&ok, 10);
    return ok ? size : 0;
}

bool WSymbolSize::wholeDocument() const
{
    return m_allDocument->isChecked();
}

void WSymbolSize::setWholeDocument(bool whole)
{
    (whole ? m_allDocument : m_selectedSymbols)->setChecked(true);
}

bool WSymbolSize::dropInGraphic() const
{
    return m_dropIn->isChecked();
}

void WSymbolSize::restoreCursor() const
{
    WCursorManager* cursor = WCursorManager::mgr();
    if (cursor && m_position.isValid())
        cursor->newCursor(m_position, true, false);
}

void WSymbolSize::apply()
{
    // Comes first so that the preview acts at the remembered position.
    restoreCursor();
    const int size = enteredSize();
    WUserEventManager* events = WUserEventManager::mgr();
    // A size for pictures dropped in later changes nothing that is there.
    if (size < 8 || dropInGraphic() || !events)
        return;
    ++m_previews;
    events->previewSymbolSize(size, wholeDocument());
}

// Neither applies the size nor undoes anything; previews already made stay in the document.
void WSymbolSize::accept()
{
    restoreCursor();
    WDialogBase::accept();
}

// The count drops with each undo and ends at 0, so a second call takes nothing more back. The
// cursor is restored after the undo steps, since these may move it.
void WSymbolSize::reject()
{
    // Each preview was one undo step: exactly those are taken back.
    if (WUndoManager* undo = WUndoManager::mgr())
        for (; m_previews > 0; --m_previews)
            undo->undo();
    restoreCursor();
    WDialogBase::reject();
}

void WSymbolSize::showEvent(QShowEvent* event)
{
    WDialogBase::showEvent(event);
    // Focus goes to the inner text field, as the combo box itself has a policy of taking none.
    // Spontaneous show events leave the focus where it is.
    if (!event->spontaneous() && m_size->lineEdit())
        m_size->lineEdit()->setFocus();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolSize.cpp"
