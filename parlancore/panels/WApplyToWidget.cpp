/*
 * Builds a small form for choosing the places a setting applies to, and reports the choice as
 * border positions. The form is built once, by the constructor or by a later initialise(), and the
 * other methods test isInitialised() or the check box pointer because it may not exist yet. In
 * design mode each stage of the environment gets a ticked button, and its position is remembered
 * so that widgetsSelected() can answer in that order.
 */
#include "WApplyToWidget.h"

#include "PellixGuiApp.h"
#include "WEnvironment.h"
#include "WStageSelectorButton.h"
#include "WStageSelectorWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WApplyToWidget::WApplyToWidget(QWidget* parent) : QWidget(parent)
{
    // Without a current environment the widget stays empty, and initialise() can still build it
    // later.
    if (WEnvironment* environment = WEnvironment::current())
        initialise(environment);
}

WApplyToWidget::~WApplyToWidget() = default;

void WApplyToWidget::initialise(WEnvironment* environment)
{
    // exists() is tested before app() is reached; with no application object the form is built for
    // use mode.
    initialise(environment, PellixGuiApp::exists() && PellixGuiApp::app().designMode());
}

void WApplyToWidget::initialise(WEnvironment* environment, bool designMode)
{
    // A form is built only once: a second call keeps the first environment and mode, and adds no
    // second set of widgets.
    if (isInitialised())
        return;
    setObjectName(QStringLiteral("WApplyToWidgetClass"));
    resize(232, 229);
    setWindowTitle(tr("Form"));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(tr("Apply to:"), this);
    m_label->setObjectName(QStringLiteral("applyToLabel"));
    m_writingDocument = new QCheckBox(tr("Writing Document"), this);
    m_writingDocument->setObjectName(QStringLiteral("writingDocumentCheckBox"));
    m_selectedStages = new QCheckBox(tr("Selected stages"), this);
    m_selectedStages->setObjectName(QStringLiteral("selectedStagesCheckBox"));
    m_stageSelector = new WStageSelectorWidget(this);
    m_stageSelector->setObjectName(QStringLiteral("stageSelector"));
    m_stageSelector->setMinimumSize(200, 110);
    m_stageSelector->setFrameShape(QFrame::NoFrame);
    m_stageSelector->setFrameShadow(QFrame::Raised);
    m_stageSelector->setToolTip(tr("Click to select the stages to be affected"));
    m_everything = new QPushButton(tr("Select Everything"), this);
    m_everything->setObjectName(QStringLiteral("selectEverythingButton"));
    layout->addWidget(m_label);
    layout->addWidget(m_writingDocument);
    layout->addWidget(m_selectedStages);
    auto* selectorRow = new QHBoxLayout;
    selectorRow->addStretch();
    selectorRow->addWidget(m_stageSelector);
    selectorRow->addStretch();
    layout->addLayout(selectorRow);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_everything);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    // The selector follows the check box. The signal comes only when the tick changes, so the
    // states set below depend on this connection being made first.
    connect(m_selectedStages, &QCheckBox::toggled, m_stageSelector, &QWidget::setEnabled);

    m_everything->setVisible(designMode);
    m_stageSelector->setVisible(designMode);
    m_selectedStages->setVisible(designMode);
    // In use mode the box is ticked but cannot be changed, so widgetsSelected() gives just the
    // centre.
    m_writingDocument->setEnabled(designMode);
    m_writingDocument->setChecked(true);
    if (!designMode)
        return;
    const QList<WBorderLayout::Position> positions =
        environment ? environment->stagePositions() : QList<WBorderLayout::Position>();
    // With no stages the box stays unticked and disabled, and everythingButtonPressed() reads that
    // disabled state as "no stages to select".
    if (positions.isEmpty()) {
        m_selectedStages->setEnabled(false);
        m_stageSelector->setEnabled(false);
    } else {
        m_selectedStages->setChecked(true);
        // A position is remembered only when the selector returns a button for it, so m_positions
        // holds just the places that can be chosen.
        for (WBorderLayout::Position position : positions)
            if (WStageSelectorButton* button = m_stageSelector->addStage(position)) {
                button->setChecked(true);
                m_positions.append(position);
            }
    }
    connect(m_everything, &QPushButton::clicked, this, &WApplyToWidget::everythingButtonPressed);
}

bool WApplyToWidget::writingDocumentSelected() const
{
    return m_writingDocument && m_writingDocument->isChecked();
}

QList<WBorderLayout::Position> WApplyToWidget::widgetsSelected() const
{
    QList<WBorderLayout::Position> chosen;
    if (!isInitialised())
        return chosen;
    if (writingDocumentSelected())
        chosen.append(WBorderLayout::Center);
    // The selector keeps its buttons in no fixed order: the stages come in
    // the environment's order.
    if (m_selectedStages->isChecked()) {
        // If the environment lists left before top and the selector returns top, left, the answer
        // is still left, top, after the centre.
        const QList<WBorderLayout::Position> checked = m_stageSelector->selection();
        for (WBorderLayout::Position position : m_positions)
            if (checked.contains(position))
                chosen.append(position);
    }
    return chosen;
}

void WApplyToWidget::everythingButtonPressed()
{
    if (!isInitialised())
        return;
    m_writingDocument->setChecked(true);
    if (!m_selectedStages->isEnabled())
        return;
    // Ticking the box also enables the selector through the toggled connection. Without the tick,
    // widgetsSelected() would leave out the stages checked below.
    m_selectedStages->setChecked(true);
    for (WStageSelectorButton* button : m_stageSelector->stageButtons())
        button->setChecked(true);
}

#include "moc_WApplyToWidget.cpp"
