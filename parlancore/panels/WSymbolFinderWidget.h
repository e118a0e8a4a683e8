#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;

// The search bar of the extended chooser: a "Find Symbol" button and a text
// field; it announces the text to look up.
class WSymbolFinderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WSymbolFinderWidget(QWidget* parent = nullptr);
    ~WSymbolFinderWidget() override;

    QLineEdit* findEdit() const { return m_edit; }
    QPushButton* findButton() const { return m_button; }

signals:
    void findRequest(const QString& findString);
    void gainedFocus();

public slots:
    void setFindText(const QString& findText);
    void clearFindText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotFindClicked();

private:
    QLineEdit* m_edit;
    QPushButton* m_button;
};
