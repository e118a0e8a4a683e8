#pragma once
#include "WDialogBase.h"

#include <QMessageBox>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class WXmlSettings;

// Edits the HTTP proxy of the library's web traffic, stored under
// "/network/proxysettings" ("server", "port", "authentication",
// "username"). A proxy is in use when the server is set and the port lies
// in 1..65535. The password never goes into the settings: it is kept in a
// file of the user's own, readable by the user only, and the settings'
// "password" key is always written empty.
class WProxySettingsDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WProxySettingsDialog(QWidget* parent = nullptr);
    // Over other settings and another folder for the password (tests, tools).
    WProxySettingsDialog(WXmlSettings* settings, const QString& credentialsFolder, QWidget* parent = nullptr);
    ~WProxySettingsDialog() override;

    // The user name and password are read only when authentication is on.
    void readProxySettings(QString& server, int& port, bool& authentication, QString& userName, QString& password);
    // True only when every value was written.
    bool writeProxySettings(const QString& server, int port, bool authentication, const QString& userName,
                            const QString& password);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Shows a message box titled with the program's name; tests replace it.
    virtual void showMessage(QMessageBox::Icon icon, const QString& text);

private:
    void buildForm();
    WXmlSettings* settings() const;

    WXmlSettings* m_settings = nullptr;
    QString m_credentialsFolder;
    QCheckBox* m_proxyCheckBox = nullptr;
    QGroupBox* m_groupBox = nullptr;
    QLineEdit* m_serverEdit = nullptr;
    QLineEdit* m_portEdit = nullptr;
    QCheckBox* m_authenticationCheckBox = nullptr;
    QGroupBox* m_credentialsGroupBox = nullptr;
    QLineEdit* m_usernameEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_confirmPasswordEdit = nullptr;
};
