#pragma once
#include <QFontComboBox>

class WEnvironment;

// The font face chooser: scalable Latin fonts only, not editable, no
// keyboard focus; enabled while a document window is active.
class WFontComboBox : public QFontComboBox
{
    Q_OBJECT
public:
    explicit WFontComboBox(QWidget* parent = nullptr);
    ~WFontComboBox() override;

signals:
    void currentFontChanged(const QString& faceName);

public slots:
    void setCurrentFont(const QString& faceName);
    void updateActions(WEnvironment* environment);

};
