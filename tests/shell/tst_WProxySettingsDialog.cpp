/*
 * Tests a proxy dialog by filling its widgets, calling accept(), and then looking at the result,
 * the recorded messages and what was stored. Server, port and user name go to an XML settings
 * file, while the password goes to a file of its own in a credentials folder. Other tests skip the
 * form and call the dialog's write and read functions directly. Settings and folder live in a
 * temporary directory that is new for each test and each data row, so no stored value carries
 * over.
 */
#include "WTestRegistry.h"

#include "WProxyCredentials.h"
#include "WProxySettingsDialog.h"
#include "WXmlSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The dialog over its own settings files, recording its messages instead
// of showing them.
class WProbeProxyDialog : public WProxySettingsDialog
{
public:
    using WProxySettingsDialog::WProxySettingsDialog;
    // Texts in the order they were given. Tests compare the whole list, so one message too many
    // fails just as a wrong one does.
    QStringList messages;

protected:
    // Returns at once, so accept() runs to its end without a user having to close a box.
    void showMessage(QMessageBox::Icon, const QString& text) override { messages << text; }
};

// Finds a widget by type and object name. The result is null if either does not match, and the
// callers use it unchecked, so renaming a widget in the form means changing the names here too.
template <class T>
T* part(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

// A file that cannot be opened gives an empty string. The check in validation() that nothing was
// stored therefore also holds when no settings file was ever created.
QString proxyFileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

// The proxy settings: what the form accepts and where each value goes.
class tst_WProxySettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void validation_data();
    void validation();
    void portFieldRefusesWhatNoPortIs();
    void passwordNeverInTheSettings();
    void storedProxyFillsTheForm();
    void failedWriteOfAnyValueFails();
    void noProxyWritesEmptyServer();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WXmlSettings> m_settings;
    // The folder for the password file. It is handed to the dialog separately from the settings.
    QString m_credentials;
};

void tst_WProxySettingsDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The all-users files cannot be written: the values go per user.
    m_settings = std::make_unique<WXmlSettings>(m_dir->filePath(QStringLiteral("user.xml")),
                                                QStringLiteral("/nonexistent/global.xml"),
                                                QStringLiteral("/nonexistent/common.xml"), QStringLiteral("Quillpage"));
    m_credentials = m_dir->filePath(QStringLiteral("secret"));
    QDir().mkpath(m_credentials);
}

void tst_WProxySettingsDialog::cleanup()
{
    // The settings go first, while the directory holding their file still exists; resetting the
    // directory then deletes it with its contents.
    m_settings.reset();
    m_dir.reset();
}

void tst_WProxySettingsDialog::validation_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("authentication");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    // An empty "message" column marks input that must be accepted; otherwise it holds the one text
    // the dialog must show. The ports test both ends of the range: 0 and 65536 are refused, 65535
    // is accepted.
    const QString invalid =
        QStringLiteral("The proxy settings entered don't appear to be valid. Please check and correct them.");
    const QString credentials = QStringLiteral("You need to enter a valid user name and password for your proxy server.");
    QTest::newRow("good") << "proxy" << "8080" << false << "" << "" << "" << "";
    QTest::newRow("port 0") << "proxy" << "0" << false << "" << "" << "" << invalid;
    QTest::newRow("port 65536") << "proxy" << "65536" << false << "" << "" << "" << invalid;
    QTest::newRow("port 65535") << "proxy" << "65535" << false << "" << "" << "" << "";
    QTest::newRow("no server") << "" << "8080" << false << "" << "" << "" << invalid;
    // With authentication on, a missing server is reported with the credentials text, not with the
    // general one used in the row above.
    QTest::newRow("no server, with credentials") << "" << "8080" << true << "me" << "pw" << "pw" << credentials;
    QTest::newRow("no user") << "proxy" << "8080" << true << "" << "pw" << "pw" << credentials;
    QTest::newRow("passwords differ") << "proxy" << "8080" << true << "me" << "pw" << "wp"
                                      << "The passwords you have entered do not match";
    QTest::newRow("with credentials") << "proxy" << "8080" << true << "me" << "pw" << "pw" << "";
}

void tst_WProxySettingsDialog::validation()
{
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(bool, authentication);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    WProbeProxyDialog dialog(m_settings.get(), m_credentials);
    part<QCheckBox>(dialog, "proxyCheckBox")->setChecked(true);
    part<QLineEdit>(dialog, "proxyServerEdit")->setText(server);
    // setText does not apply the field's validator, so even 65536 gets as far as accept(), which
    // has to refuse it itself.
    part<QLineEdit>(dialog, "proxyPortEdit")->setText(port);
    part<QCheckBox>(dialog, "authenticationCheckBox")->setChecked(authentication);
    part<QLineEdit>(dialog, "usernameEdit")->setText(user);
    part<QLineEdit>(dialog, "passwordEdit")->setText(password);
    part<QLineEdit>(dialog, "confirmPasswordEdit")->setText(confirm);
    dialog.accept();
    if (message.isEmpty()) {
        QVERIFY(dialog.messages.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // setKey chooses the section, and the names read next are relative to it.
        m_settings->setKey(QStringLiteral("/network/proxysettings"));
        QCOMPARE(m_settings->readValue(QStringLiteral("server")), server);
        QCOMPARE(m_settings->readValue(QStringLiteral("port")), port);
    } else {
        QCOMPARE(dialog.messages, QStringList{message});
        // Rejected is 0, which is also the result of a dialog that has not finished. It shows here
        // that accept() returned without accepting.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!proxyFileText(m_settings->localPath()).contains(QStringLiteral("proxysettings")));
    }
}

// Typed keys pass through the field's input checking one at a time, unlike the setText calls in
// validation(). The full text 65536 must therefore never come about, while 65535 can be typed and
// is acceptable.
void tst_WProxySettingsDialog::portFieldRefusesWhatNoPortIs()
{
    WProbeProxyDialog dialog(m_settings.get(), m_credentials);
    part<QCheckBox>(dialog, "proxyCheckBox")->setChecked(true);
    QLineEdit* port = part<QLineEdit>(dialog, "proxyPortEdit");
    dialog.show();
    port->setFocus();
    QTest::keyClicks(port, QStringLiteral("65536"));
    QVERIFY(port->text() != QStringLiteral("65536"));
    // Removes whatever digits were let through, so that the next number starts in an empty field.
    port->clear();
    QTest::keyClicks(port, QStringLiteral("65535"));
    QCOMPARE(port->text(), QStringLiteral("65535"));
    QVERIFY(port->hasAcceptableInput());
}

// Writes a proxy with a password, searches the settings text for it, and then reads everything
// back. The reading has to bring the two stores together again, since the user name is in the
// settings and the password is not.
void tst_WProxySettingsDialog::passwordNeverInTheSettings()
{
    WProbeProxyDialog dialog(m_settings.get(), m_credentials);
    QVERIFY(dialog.writeProxySettings(QStringLiteral("proxy"), 3128, true, QStringLiteral("me"),
                                      QStringLiteral("s3cret-pass")));
    const QString settingsText = proxyFileText(m_settings->localPath());
    QVERIFY(settingsText.contains(QStringLiteral("<username>me</username>")));
    QVERIFY(!settingsText.contains(QStringLiteral("s3cret")));
    // The password element may be missing or present but empty; both forms are accepted.
    QVERIFY(!settingsText.contains(QStringLiteral("<password>")) || settingsText.contains(QStringLiteral("<password/>"))
            || settingsText.contains(QStringLiteral("<password></password>")));
    const QString file = WProxyCredentials::passwordFile(m_credentials);
    // Masks out all but the group and other bits, which must leave nothing. A file with mode 0600
    // passes; 0644 would leave the two read bits and fail.
    QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());

    QString server, user, password;
    int port = 0;
    bool authentication = false;
    dialog.readProxySettings(server, port, authentication, user, password);
    QCOMPARE(server, QStringLiteral("proxy"));
    QCOMPARE(port, 3128);
    QVERIFY(authentication);
    QCOMPARE(user, QStringLiteral("me"));
    QCOMPARE(password, QStringLiteral("s3cret-pass"));

    // Switching authentication off removes the password.
    QVERIFY(dialog.writeProxySettings(QStringLiteral("proxy"), 3128, false, QStringLiteral("me"),
                                      QStringLiteral("s3cret-pass")));
    QVERIFY(!QFile::exists(file));
}

void tst_WProxySettingsDialog::storedProxyFillsTheForm()
{
    WProbeProxyDialog writer(m_settings.get(), m_credentials);
    QVERIFY(writer.writeProxySettings(QStringLiteral("proxy"), 8080, true, QStringLiteral("me"),
                                      QStringLiteral("pw")));
    // A second dialog is used so that its fields can only have been filled from what the first one
    // stored.
    WProbeProxyDialog dialog(m_settings.get(), m_credentials);
    dialog.show();
    QVERIFY(part<QCheckBox>(dialog, "proxyCheckBox")->isChecked());
    QVERIFY(part<QGroupBox>(dialog, "groupBox")->isEnabled());
    QCOMPARE(part<QLineEdit>(dialog, "proxyPortEdit")->text(), QStringLiteral("8080"));
    // isVisible() is true only when the parents are shown too, so the dialog must have been shown
    // before this check.
    QVERIFY(part<QGroupBox>(dialog, "credentialsGroupBox")->isVisible());
    // The confirmation is filled in along with the password. Without that, accepting the untouched
    // form below would fail because the passwords differ.
    QCOMPARE(part<QLineEdit>(dialog, "confirmPasswordEdit")->text(), QStringLiteral("pw"));
    dialog.accept();
    QVERIFY(dialog.messages.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_WProxySettingsDialog::failedWriteOfAnyValueFails()
{
    // The settings take every value, but the password cannot be kept:
    // the proxy is not stored as a whole, so the write fails.
    const QString notAFolder = m_dir->filePath(QStringLiteral("plainfile"));
    {
        // Opening for writing creates an empty plain file, and the end of the block closes it. No
        // password file can be made beneath such a path, even by a privileged user.
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    WProbeProxyDialog dialog(m_settings.get(), notAFolder);
    QVERIFY(!dialog.writeProxySettings(QStringLiteral("proxy"), 8080, true, QStringLiteral("me"),
                                       QStringLiteral("pw")));
    // The same failure again, now through the form: the input is valid, so the message must come
    // from the failed write, and the dialog must not be accepted.
    part<QCheckBox>(dialog, "proxyCheckBox")->setChecked(true);
    part<QLineEdit>(dialog, "proxyServerEdit")->setText(QStringLiteral("proxy"));
    part<QLineEdit>(dialog, "proxyPortEdit")->setText(QStringLiteral("8080"));
    part<QCheckBox>(dialog, "authenticationCheckBox")->setChecked(true);
    part<QLineEdit>(dialog, "usernameEdit")->setText(QStringLiteral("me"));
    part<QLineEdit>(dialog, "passwordEdit")->setText(QStringLiteral("pw"));
    part<QLineEdit>(dialog, "confirmPasswordEdit")->setText(QStringLiteral("pw"));
    dialog.accept();
    QCOMPARE(dialog.messages, QStringList{QStringLiteral("The proxy settings could not be written to the settings file.")});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Unchecking the proxy box empties the server field, and accepting then stores an empty server and
// port 0. That port is refused in validation() only because the proxy is switched on there.
void tst_WProxySettingsDialog::noProxyWritesEmptyServer()
{
    WProbeProxyDialog dialog(m_settings.get(), m_credentials);
    part<QCheckBox>(dialog, "proxyCheckBox")->setChecked(true);
    part<QLineEdit>(dialog, "proxyServerEdit")->setText(QStringLiteral("proxy"));
    part<QCheckBox>(dialog, "proxyCheckBox")->setChecked(false);
    QVERIFY(part<QLineEdit>(dialog, "proxyServerEdit")->text().isEmpty());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    m_settings->setKey(QStringLiteral("/network/proxysettings"));
    QCOMPARE(m_settings->readValue(QStringLiteral("server")), QString());
    QCOMPARE(m_settings->readValue(QStringLiteral("port")), QStringLiteral("0"));
}

PARLANCE_TEST(tst_WProxySettingsDialog)
#include "tst_WProxySettingsDialog.moc"
