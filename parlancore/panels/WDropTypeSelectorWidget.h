#pragma once
#include <QWidget>

class QToolButton;

// Two exclusive buttons on the extended chooser: insert the chosen symbol
// into the document as a picture (0) or replace the symbol of the word at
// the cursor (1).
class WDropTypeSelectorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WDropTypeSelectorWidget(QWidget* parent = nullptr);
    ~WDropTypeSelectorWidget() override;

    int selectedDropType() const;
    void setSelectedDropType(int dropType);
    QToolButton* inlineDropButton() const { return m_inline; }
    QToolButton* symbolDropButton() const { return m_symbol; }

signals:
    void dropTypeChanged();

protected slots:
    void selectionChanged();

private:
    QToolButton* m_inline;
    QToolButton* m_symbol;
};
