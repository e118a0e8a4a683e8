#pragma once

#include <QWidget>

class QCheckBox;
class QTextEdit;

// The message console: the details of the latest operation (entries
// renumbered, truncated or written out as pictures by an export).
class WConsoleWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WConsoleWindow(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void appendText(const QString& text);
    QCheckBox* dontShowBox() const { return m_dontShow; }

public slots:
    void clearTexts();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTextEdit* m_text;
    QCheckBox* m_dontShow;
};
