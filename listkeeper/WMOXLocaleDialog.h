#pragma once

#include "WDialogBase.h"

class QComboBox;

// Asks, before every .mox export, for the locale code the file records at
// its end; each showing starts again at "UK".
class WMOXLocaleDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WMOXLocaleDialog(QWidget* parent = nullptr);

    QString selectedLocale() const { return m_selected; }
    QComboBox* comboBox() const { return m_combo; }
    static QStringList localeCodes();

public slots:
    void onSelect(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* m_combo;
    QString m_selected = QStringLiteral("English");
};
