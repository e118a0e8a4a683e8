#pragma once
#include "WBorderLayout.h"

#include <QFrame>
#include <QHash>
#include <QPointer>

class WStageSelectorButton;
class WStageSelectorCenterButton;

// A small picture of an environment's layout with a toggle for each stage
// position offered: the user chooses stage positions by pressing them.
class WStageSelectorWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool stageIndicatorMode READ stageIndicatorMode)
public:
    explicit WStageSelectorWidget(QWidget* parent = nullptr);
    ~WStageSelectorWidget() override;

    WStageSelectorButton* stageButton(WBorderLayout::Position position) const;
    QList<WStageSelectorButton*> stageButtons() const;
    int stageCount() const;
    // The positions whose button is down and enabled.
    QList<WBorderLayout::Position> selection() const;
    bool stageIndicatorMode() const { return m_indicatorMode; }
    void setColorStagesWhenOff(bool on) { m_colorStagesWhenOff = on; }
    WStageSelectorCenterButton* centerButton() const;

signals:
    void stateChanged();

public slots:
    WStageSelectorButton* addStage(WBorderLayout::Position position);
    void removeStage(WBorderLayout::Position position);
    void setStageIndicator(WBorderLayout::Position position, bool indicatorMode = true);

protected slots:
    void toggleAllSelected();

private:
    QHash<int, QPointer<WStageSelectorButton>> m_buttons;
    QPointer<WBorderLayout> m_layout;
    QPointer<WStageSelectorCenterButton> m_center;
    bool m_indicatorMode = false;
    bool m_colorStagesWhenOff = true;
};
