/*
 * Edits the actions of one or more cells and writes the result back as a single undo macro. An
 * action picked in the selector passes through this dialog's own addCommand signal to the editor,
 * and both widgets send their descriptions to the browser below. Both are built by setupDialog on
 * the first show. On OK the editor's boxes are matched to the target cells by position, so the two
 * lists must keep the same order. Cells and widgets are held in guarded pointers, because they can
 * be destroyed while the dialog is open.
 */
#include "WEditCellActionsDialog.h"

#include "WCommandBox.h"
#include "WCommandBoxEditorWidget.h"
#include "WDrawableServices.h"
#include "WDrawableUserCommand.h"
#include "WCmdAddUserCommandToCell.h"
#include "WCmdClearCommandsFromCell.h"
#include "WUndoManager.h"
#include "WUserCommandSelectorWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

WEditCellActionsDialog::WEditCellActionsDialog(QWidget* parent)
    : QDialog(parent),
      m_selectorFrame(new QFrame(this)),
      m_editorFrame(new QFrame(this)),
      m_description(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("WEditCellActionsDialogClass"));
    setWindowTitle(tr("Edit cell actions"));
    resize(511, 455);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    m_selectorFrame->setObjectName(QStringLiteral("commandSelectorFrame"));
    m_editorFrame->setObjectName(QStringLiteral("commandBoxEditorFrame"));
    for (QFrame* f : {m_selectorFrame, m_editorFrame}) {
        f->setFrameShape(QFrame::NoFrame);
        f->setFrameShadow(QFrame::Raised);
    }
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    top->addWidget(m_selectorFrame);
    top->addWidget(line);
    top->addWidget(m_editorFrame);
    column->addLayout(top);
    auto* line4 = new QFrame(this);
    line4->setObjectName(QStringLiteral("line_4"));
    line4->setFrameShape(QFrame::HLine);
    line4->setFrameShadow(QFrame::Sunken);
    column->addWidget(line4);
    m_description->setObjectName(QStringLiteral("descriptionBrowser"));
    m_description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_description->setMaximumHeight(100);
    column->addWidget(m_description);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    auto* ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    column->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &WEditCellActionsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (WUndoManager* undo = WUndoManager::mgr())
        connect(this, &WEditCellActionsDialog::doAction, undo, &WUndoManager::action);
    else
        connect(this, &WEditCellActionsDialog::doAction, this,
                [](QUndoCommand* command) { WDrawableServices::current().action(command); });
}

WEditCellActionsDialog::~WEditCellActionsDialog() = default;

// Before the first show the targets are just stored, and setupDialog hands them to the editor it
// creates. Once an editor exists, it is told directly.
void WEditCellActionsDialog::setTargets(const QList<QPointer<WCommandBox>>& targets)
{
    m_targets = targets;
    if (m_editor)
        m_editor->setTargets(targets);
}

namespace {
void installInFrame(QFrame* frame, QWidget* widget)
{
    // A widget that has a layout does not accept another, so the old one has to go first. Deleting
    // a layout leaves its widgets alive. Adding the widget makes it a child of the frame, which
    // then owns it.
    delete frame->layout();
    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(widget);
}
} // namespace

// Deletes the previous selector, and its connections go with it. The new one's addCommand is
// chained to the dialog's signal of the same name and not to the editor, so selector and editor
// can be set in either order and replaced separately.
void WEditCellActionsDialog::setCommandSelectorWidget(WAbstractUserCommandSelector* selector)
{
    if (selector == m_selector)
        return;
    delete m_selector.data();
    m_selector = selector;
    if (!selector)
        return;
    installInFrame(m_selectorFrame, selector);
    connect(selector, &WAbstractUserCommandSelector::commandDescriptionChanged, this,
            &WEditCellActionsDialog::updateDescription);
    connect(selector, &WAbstractUserCommandSelector::addCommand, this, &WEditCellActionsDialog::addCommand);
}

void WEditCellActionsDialog::setCommandBoxEditorWidget(WAbstractCommandBoxEditor* editor)
{
    if (editor == m_editor)
        return;
    delete m_editor.data();
    m_editor = editor;
    if (!editor)
        return;
    installInFrame(m_editorFrame, editor);
    connect(editor, &WAbstractCommandBoxEditor::commandDescriptionChanged, this,
            &WEditCellActionsDialog::updateDescription);
    // The editor's addCommand is overloaded, so the version that takes a command pointer has to be
    // named.
    connect(this, &WEditCellActionsDialog::addCommand, editor,
            qOverload<const nsUserCommand::WDrawableUserCommand*>(&WAbstractCommandBoxEditor::addCommand));
}

// Virtual, so a subclass can install other widgets. It is called from showEvent because a call
// from the constructor would not reach an override.
void WEditCellActionsDialog::setupDialog()
{
    setCommandBoxEditorWidget(new WCommandBoxEditorWidget(m_targets, this));
    setCommandSelectorWidget(new WUserCommandSelectorWidget(this));
}

void WEditCellActionsDialog::showEvent(QShowEvent* event)
{
    if (!m_setUp) {
        // Set before the call, so a show event that arrives while setupDialog runs does not build
        // the widgets twice.
        m_setUp = true;
        setupDialog();
    }
    QDialog::showEvent(event);
}

void WEditCellActionsDialog::updateDescription(QString newDescription) { m_description->setPlainText(newDescription); }

// Box i holds the new list for target i, and surplus entries of the longer list are ignored: with
// three boxes and two targets, box 2 is not read. If either list is empty, no macro is begun.
void WEditCellActionsDialog::writeToTargets(const QList<QPointer<WCommandBox>>& boxes)
{
    if (boxes.isEmpty() || m_targets.isEmpty())
        return;
    const QString text = tr("change cell actions");
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->macroBegin(text);
    else
        WDrawableServices::current().macroBegin(text);
    for (int i = 0; i < boxes.size() && i < m_targets.size(); ++i) {
        // A cell deleted while the dialog was open is skipped.
        if (!m_targets.at(i) || !boxes.at(i))
            continue;
        // The cell's actions become the edited list: all taken out, then
        // the edited ones added in order (undo takes the macro back whole).
        WCommandBox* target = m_targets.at(i);
        // A cell that is already empty gets no clear command. A cell holding A and B whose box
        // holds B and C gets three commands: clear, add B, add C.
        if (!target->listCommands().isEmpty())
            emit doAction(new nsCmdContainer::WCmdClearCommandsFromCell(target));
        for (const QPointer<nsUserCommand::WDrawableUserCommand>& action : boxes.at(i)->listCommands()) {
            if (action)
                emit doAction(new nsCmdContainer::WCmdAddUserCommandToCell(target, action));
        }
    }
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->macroEnd();
    else
        WDrawableServices::current().macroEnd();
}

// The commands go out before the dialog closes, while the editor and its boxes still exist.
// Without an editor the dialog closes and changes nothing.
void WEditCellActionsDialog::accept()
{
    if (m_editor)
        writeToTargets(m_editor->targets());
    QDialog::accept();
}

WAbstractUserCommandSelector* WEditCellActionsDialog::commandSelectorWidget() const { return m_selector; }

WAbstractCommandBoxEditor* WEditCellActionsDialog::commandBoxEditorWidget() const { return m_editor; }

#include "moc_WEditCellActionsDialog.cpp"
