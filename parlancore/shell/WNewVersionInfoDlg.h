#pragma once
#include <QDialog>

class QCheckBox;
class WUpdateChecker;

// Shows the notice of a newer release that is announced, not installed.
// The notice the update service sent is shown as sanitised plain text: no
// markup, pictures or links of its own reach the screen.
class WNewVersionInfoDlg : public QDialog
{
    Q_OBJECT
public:
    WNewVersionInfoDlg(WUpdateChecker* checker, QWidget* parent = nullptr);
    ~WNewVersionInfoDlg() override;

    // The notice as shown: markup removed, text only.
    static QString sanitisedNotice(const QString& html);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QCheckBox* m_dontShowAgain = nullptr;
};
