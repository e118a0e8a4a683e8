#pragma once
#include "WDialogBase.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class WOneTimeHelpPackage;

// Shows one one-time help package beside the help picture, with "Don't
// show this again": accepting with it ticked suppresses the package.
class WOneTimeHelpBox : public WDialogBase
{
    Q_OBJECT
public:
    // The package is not owned; it must outlive the box.
    explicit WOneTimeHelpBox(const WOneTimeHelpPackage* package);
    ~WOneTimeHelpBox() override;

    QCheckBox* dontShowCheckBox() const { return m_dontShowCheckBox; }
    QTextBrowser* helpBox() const { return m_helpBox; }
    QLabel* symbolLabel() const { return m_symbolLabel; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();

    const WOneTimeHelpPackage* m_package;
    QLabel* m_symbolLabel = nullptr;
    QTextBrowser* m_helpBox = nullptr;
    QCheckBox* m_dontShowCheckBox = nullptr;
    QPushButton* m_okButton = nullptr;
};
