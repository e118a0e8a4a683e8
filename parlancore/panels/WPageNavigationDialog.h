#pragma once
#include "WDialogBase.h"

class QLabel;
class QSpinBox;

// "Go to page": asks for a page number between 1 and the document's page
// count. After acceptance the caller reads m_page; it stays -1 otherwise.
class WPageNavigationDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WPageNavigationDialog(QWidget* parent = nullptr);
    ~WPageNavigationDialog() override;

    void setRange(int pages);
    QSpinBox* spinBox() const { return m_spin; }
    QLabel* label() const { return m_label; }

    int m_page = -1;

public slots:
    void accept() override;

private:
    QLabel* m_label;
    QSpinBox* m_spin;
};
