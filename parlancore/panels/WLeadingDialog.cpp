/*
 * Collects three spacing values and sends them to the paragraph formatting actions. Previewing and
 * accept() both go through apply(), which opens the macro, restores the cursor and sets the
 * values; accept() then closes the macro, while reject() cancels it. The values are not read from
 * the paragraph here, so a caller that wants its present spacing shown has to pass it to the
 * setters.
 */
#include "WLeadingDialog.h"
#include "private/WPreviewButtonRow.h"

#include "WParagraphLayoutActions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {
QSpinBox* leadingSpin(const char* name, int low, int high, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(low, high);
    // The start value 1 lies within both ranges used below, 1 to 5 and 0 to 4.
    spin->setValue(1);
    return spin;
}
} // namespace

WLeadingDialog::WLeadingDialog(WSubdocument* subdocument, WParagraph* paragraph, const WCursorPosition& position,
                               QWidget* parent)
    : WDialogBase(parent), m_subdocument(subdocument), m_paragraph(paragraph), m_cursorPosition(position)
{
    setObjectName(QStringLiteral("WLeadingDialogClass"));
    resize(269, 224);
    setWindowTitle(tr("Leading"));
    auto* grid = new QGridLayout(this);
    m_horz = leadingSpin("horzLeading", 1, 5, this);
    m_vert = leadingSpin("vertLeading", 1, 5, this);
    m_interPara = leadingSpin("interParaLeading", 0, 4, this);
    grid->addWidget(new QLabel(tr("Spacing between words or symbols"), this), 0, 0);
    grid->addWidget(m_horz, 0, 1);
    grid->addWidget(new QLabel(tr("Line spacing"), this), 1, 0);
    grid->addWidget(m_vert, 1, 1);
    auto* applyTo = new QHBoxLayout;
    applyTo->addWidget(new QLabel(tr("Apply to:"), this));
    m_all = new QRadioButton(tr("whole document"), this);
    m_all->setObjectName(QStringLiteral("allDocument"));
    m_selected = new QRadioButton(tr("current paragraph(s)"), this);
    m_selected->setObjectName(QStringLiteral("selectedParas"));
    // Both radio buttons have the dialog as parent and so exclude each other, which is why apply()
    // needs to read only m_all.
    m_selected->setChecked(true);
    applyTo->addWidget(m_all);
    applyTo->addWidget(m_selected);
    grid->addLayout(applyTo, 2, 0, 1, 2);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 3, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Extra space between paragraphs"), this), 4, 0);
    grid->addWidget(m_interPara, 4, 1);
    grid->addLayout(new WPreviewButtonRow(this, [this] { apply(); }), 5, 0, 1, 2);
}

WLeadingDialog::~WLeadingDialog() = default;

// The spin boxes clamp what they are given: setVertLeading(9) shows 5, and setInterParaLeading(9)
// shows 4.
void WLeadingDialog::setVertLeading(int value) { m_vert->setValue(value); }
void WLeadingDialog::setHorzLeading(int value) { m_horz->setValue(value); }
void WLeadingDialog::setInterParaLeading(int value) { m_interPara->setValue(value); }

void WLeadingDialog::apply()
{
    WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
    // Reached once per preview and again on accept(), so the macro may already be open here.
    m_macro.open();
    // The formatting actions act at the cursor: put it back on the paragraph
    // the dialog was opened for.
    actions.moveCursor(m_cursorPosition);
    const bool whole = m_all->isChecked();
    actions.setVleading(m_vert->value(), whole);
    actions.setHleading(m_horz->value(), whole);
    // Passed without the scope: the choice between whole document and current paragraphs does not
    // reach this call.
    actions.setIPleading(m_interPara->value());
    ++m_appliedCount;
}

void WLeadingDialog::accept()
{
    // Applied again even after a preview, since the values may have changed since then; the macro
    // is closed only afterwards, so that this last step belongs to it.
    apply();
    m_macro.close();
    WDialogBase::accept();
}

void WLeadingDialog::reject()
{
    // Everything the dialog changed is one macro: undoing it once takes
    // back exactly that, never a change made before the dialog opened.
    m_macro.cancel();
    WDialogBase::reject();
}

#include "moc_WLeadingDialog.cpp"
