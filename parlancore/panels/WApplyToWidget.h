#pragma once
#include "WBorderLayout.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class WEnvironment;
class WStageSelectorWidget;

// Where a display setting of an environment applies: the writing document,
// the stages chosen around it, or everything. In use mode only the writing
// document is offered; in design mode the stages of the environment too.
// Places are border positions, the writing document being the centre (0).
class WApplyToWidget : public QWidget
{
    Q_OBJECT
public:
    // Built for the current environment, when there is one.
    explicit WApplyToWidget(QWidget* parent = nullptr);
    ~WApplyToWidget() override;

    // Builds the form for the environment, in the program's mode.
    void initialise(WEnvironment* environment);
    void initialise(WEnvironment* environment, bool designMode);
    bool isInitialised() const { return m_writingDocument != nullptr; }

    bool writingDocumentSelected() const;
    // The centre first when the writing document is chosen, then the chosen
    // stages in the environment's order (none while "Selected stages" is
    // off).
    // An unbuilt chooser answers nothing.
    QList<WBorderLayout::Position> widgetsSelected() const;

    QCheckBox* writingDocumentCheckBox() const { return m_writingDocument; }
    QCheckBox* selectedStagesCheckBox() const { return m_selectedStages; }
    WStageSelectorWidget* stageSelector() const { return m_stageSelector; }
    QPushButton* selectEverythingButton() const { return m_everything; }

public slots:
    void everythingButtonPressed();

private:
    QLabel* m_label = nullptr;
    QCheckBox* m_writingDocument = nullptr;
    QCheckBox* m_selectedStages = nullptr;
    WStageSelectorWidget* m_stageSelector = nullptr;
    QPushButton* m_everything = nullptr;
    QList<WBorderLayout::Position> m_positions;
};
