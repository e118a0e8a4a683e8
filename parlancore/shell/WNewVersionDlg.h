#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class WUpdateChecker;

// Tells the user that a newer release can be downloaded and, when asked
// to, opens the download dialog. The version the update service sent is
// shown as plain text only.
class WNewVersionDlg : public QDialog
{
    Q_OBJECT
public:
    WNewVersionDlg(WUpdateChecker* checker, QWidget* parent = nullptr);
    ~WNewVersionDlg() override;

public slots:
    void onNo();
    void onYes();

protected:
    // Keeps "Do not ask me again" under "/updates" "showUpdateDlg".
    void closeEvent(QCloseEvent* event) override;

private:
    WUpdateChecker* m_checker = nullptr;
    QCheckBox* m_dontShowAgain = nullptr;
};
