/*
 * Builds a dialog that edits a stage frame's background live. A change in a picker, mode button or
 * orientation radio ends in updateColors(), which reads the widgets and writes the colours,
 * orientation and gradient flag to the frame together. The constructor first copies the frame's
 * settings into the m_old members, then fills the widgets from them, and connects signals last;
 * reject() writes the copies back. OK has nothing left to apply, because the frame already carries
 * the choice. The stage sits behind a guarded pointer and its frame is looked up at each use, so
 * the dialog still works when either is gone.
 */
#include "WStagePropertiesDialog.h"

#include "QtColorPicker.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The frame only holds a place in the layout: the picker becomes its child and fills it without
// margins. The colour is set before the constructor connects colorChanged, so the starting value
// is not written back to the stage.
QtColorPicker* stagePickerIn(QFrame* frame, const QColor& colour)
{
    auto* picker = new QtColorPicker(frame, -1, true);
    picker->setStandardColors();
    picker->setCurrentColor(colour);
    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(picker);
    return picker;
}

// The button is checkable but joins no button group, so Qt does not keep the two modes exclusive;
// modeClicked() does.
QToolButton* stageModeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    b->setMinimumSize(100, 32);
    return b;
}
} // namespace

// The dialog has no parent widget, so no parent deletes it. The page stack and the radio buttons
// are also created without parents and get theirs once they are added to a layout further down.
WStagePropertiesDialog::WStagePropertiesDialog(WStage* stage)
    : QDialog(nullptr),
      m_stage(stage),
      m_singleButton(nullptr),
      m_gradientButton(nullptr),
      m_pages(new QStackedWidget),
      m_vertical(new QRadioButton(tr("Vertical"))),
      m_horizontal(new QRadioButton(tr("Horizontal")))
{
    setObjectName(QStringLiteral("WStagePropertiesDialogUi"));
    setWindowTitle(tr("Stage Properties"));
    resize(396, 238);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->setContentsMargins(9, 9, 9, 9);
    auto* background = new QGroupBox(tr("Background"), this);
    background->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(background);
    m_singleButton = stageModeButton(QStringLiteral("singleColorButton"), tr("Single Colour"), background);
    m_gradientButton = stageModeButton(QStringLiteral("gradientButton"), tr("Gradient"), background);
    grid->addWidget(m_singleButton, 0, 0);
    grid->addWidget(m_gradientButton, 0, 1);
    grid->addItem(new QSpacerItem(191, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    grid->addWidget(m_pages, 1, 0, 1, 3);
    column->addWidget(background);

    auto* singlePage = new QWidget;
    singlePage->setObjectName(QStringLiteral("singleColorPage"));
    auto* sl = new QHBoxLayout(singlePage);
    auto* label = new QLabel(tr("Background Colour"), singlePage);
    label->setObjectName(QStringLiteral("label"));
    auto* colorFrame = new QFrame(singlePage);
    colorFrame->setObjectName(QStringLiteral("colorFrame"));
    sl->addWidget(label);
    sl->addWidget(colorFrame);
    m_pages->addWidget(singlePage);

    auto* gradientPage = new QWidget;
    gradientPage->setObjectName(QStringLiteral("gradientPage"));
    auto* gl = new QHBoxLayout(gradientPage);
    auto* colours = new QGroupBox(tr("Colours"), gradientPage);
    colours->setObjectName(QStringLiteral("groupBox_3"));
    auto* cl = new QHBoxLayout(colours);
    auto* color1Frame = new QFrame(colours);
    color1Frame->setObjectName(QStringLiteral("color1Frame"));
    auto* color2Frame = new QFrame(colours);
    color2Frame->setObjectName(QStringLiteral("color2Frame"));
    cl->addWidget(color1Frame);
    cl->addWidget(color2Frame);
    gl->addWidget(colours);
    auto* orientation = new QGroupBox(tr("Orientation"), gradientPage);
    orientation->setObjectName(QStringLiteral("groupBox_2"));
    auto* ol = new QVBoxLayout(orientation);
    m_vertical->setObjectName(QStringLiteral("verticalRadioButton"));
    m_horizontal->setObjectName(QStringLiteral("horizontalRadioButton"));
    ol->addWidget(m_vertical);
    ol->addWidget(m_horizontal);
    gl->addWidget(orientation);
    m_pages->addWidget(gradientPage);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // Accepting needs no override, since the frame was updated with each change.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &WStagePropertiesDialog::reject);

    // Without a stage or a frame the m_old members keep their defaults: invalid colours, vertical
    // orientation and no gradient. The dialog can then be opened and used, but changes nothing.
    WStageFrame* frame = m_stage ? m_stage->stageFrame() : nullptr;
    if (frame) {
        m_oldColor = frame->bgColor();
        m_oldSecondary = frame->bgSecondaryColor();
        m_oldOrientation = frame->gradientOrientation();
        m_oldGradient = frame->usingGradient();
    }
    // The single-colour picker and the first gradient picker both start from the primary colour,
    // because updateColors() stores either of them as the frame's bgColor.
    m_single = stagePickerIn(colorFrame, m_oldColor);
    m_color1 = stagePickerIn(color1Frame, m_oldColor);
    m_color2 = stagePickerIn(color2Frame, m_oldSecondary);
    (m_oldOrientation == Qt::Vertical ? m_vertical : m_horizontal)->setChecked(true);
    // The dialog opens on the stage's own mode, so that a gradient is not
    // dropped by the first change of a colour.
    m_singleButton->setChecked(!m_oldGradient);
    m_gradientButton->setChecked(m_oldGradient);
    // The indexes follow the order in which the pages were added above: 0 is the single colour
    // page, 1 the gradient page. updateColors() relies on the same order.
    m_pages->setCurrentIndex(m_oldGradient ? 1 : 0);

    // The buttons are connected through clicked, not toggled: setChecked() emits toggled but never
    // clicked, so modeClicked() can set both buttons without calling itself again. For the radio
    // buttons it also means one update per click, where toggled would fire for the one going off
    // and for the one going on.
    connect(m_singleButton, &QToolButton::clicked, this, &WStagePropertiesDialog::modeClicked);
    connect(m_gradientButton, &QToolButton::clicked, this, &WStagePropertiesDialog::modeClicked);
    connect(m_vertical, &QRadioButton::clicked, this, &WStagePropertiesDialog::updateColors);
    connect(m_horizontal, &QRadioButton::clicked, this, &WStagePropertiesDialog::updateColors);
    for (QtColorPicker* p : {m_single.data(), m_color1.data(), m_color2.data()})
        connect(p, &QtColorPicker::colorChanged, this, &WStagePropertiesDialog::updateColors);
}

WStagePropertiesDialog::~WStagePropertiesDialog() = default;

QtColorPicker* WStagePropertiesDialog::singleColorPicker() const
{
    return m_single;
}

QtColorPicker* WStagePropertiesDialog::gradientColor1Picker() const
{
    return m_color1;
}

QtColorPicker* WStagePropertiesDialog::gradientColor2Picker() const
{
    return m_color2;
}

void WStagePropertiesDialog::modeClicked()
{
    // Exactly one mode is down: a click on either switches to the other
    // when it was the one down, and to itself otherwise.
    auto* clicked = qobject_cast<QToolButton*>(sender());
    // Qt flips a checkable button before it emits clicked, so isChecked() is already the new
    // state. With Gradient down, a click on it leaves it up, gradient is false and Single Colour
    // goes down. With Single Colour down, a click on it leaves it up, and the negation makes
    // gradient true.
    const bool gradient = clicked == m_gradientButton ? m_gradientButton->isChecked() : !m_singleButton->isChecked();
    m_gradientButton->setChecked(gradient);
    m_singleButton->setChecked(!gradient);
    updateColors();
}

// Pushes the whole state of the widgets to the frame, whichever of them changed, so the handlers
// need not say what was edited.
void WStagePropertiesDialog::updateColors()
{
    WStageFrame* frame = m_stage ? m_stage->stageFrame() : nullptr;
    const bool single = m_singleButton->isChecked();
    // The page is switched before the frame is checked, so the mode buttons still turn the pages
    // when there is no frame.
    m_pages->setCurrentIndex(single ? 0 : 1);
    if (!frame)
        return;
    // The primary colour comes from the picker of the mode in use, and the two pickers are not
    // kept in step. If the dialog opened on blue and red was picked as the single colour,
    // switching to Gradient brings back blue as the first colour. The secondary colour is written
    // in both modes, so it is kept while a single colour shows.
    frame->setBgColor(single ? m_single->currentColor() : m_color1->currentColor());
    frame->setBgSecondaryColor(m_color2->currentColor());
    frame->setGradientOrientation(m_horizontal->isChecked() ? Qt::Horizontal : Qt::Vertical);
    frame->setUsingGradient(!single);
}

// QDialog also calls this virtual method for the Escape key and when the window is closed, so
// those restore the old background just as Cancel does. The frame is restored before the base
// class closes the dialog.
void WStagePropertiesDialog::reject()
{
    if (WStageFrame* frame = m_stage ? m_stage->stageFrame() : nullptr) {
        frame->setBgColor(m_oldColor);
        frame->setBgSecondaryColor(m_oldSecondary);
        frame->setGradientOrientation(m_oldOrientation);
        frame->setUsingGradient(m_oldGradient);
    }
    QDialog::reject();
}

#include "moc_WStagePropertiesDialog.cpp"
