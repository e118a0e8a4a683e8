#pragma once
#include "WDialogBase.h"

#include <QList>

class QCheckBox;
class QPushButton;
class QToolButton;

// The first dialog of environment design: the stages around the document
// and the side panels of a new environment, or an existing environment, or
// one made from a template.
class DesignerStartupDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit DesignerStartupDialog(QWidget* parent);
    ~DesignerStartupDialog() override;

    // The positions of the chosen stages (border layout positions).
    QList<int> chosenStages() const;
    bool showSymbolChooser() const;
    bool showGraphicBrowser() const;

public slots:
    void accept() override;
    void reject() override;
    void loadEnvironment();
    void createEnvironmentFromTemplate();

private:
    QList<QPair<int, QCheckBox*>> m_stages;
    QCheckBox* m_symbolChooser = nullptr;
    QCheckBox* m_graphicBrowser = nullptr;
};
