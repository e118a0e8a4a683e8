#pragma once
#include "WStageSelectorButton.h"

// The centre of a stage selector: the document. It can select or deselect
// every stage when select-all is enabled.
class WStageSelectorCenterButton : public WStageSelectorButton
{
    Q_OBJECT
public:
    explicit WStageSelectorCenterButton(QWidget* parent = nullptr);
    ~WStageSelectorCenterButton() override;

    bool selectAllDisabled() const { return m_selectAllDisabled; }
    void setSelectAllDisabled(bool disabled);
    QSize sizeHint() const override;

public slots:
    void updateText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_selectAllDisabled = true;
};
