/*
 * Shows, checks and stores the proxy values. Showing the dialog reads the stored values into the
 * fields, but only when they form a usable proxy; accepting checks the fields, writes them and
 * closes only if the writing succeeded. The password travels apart from the other values, through
 * WProxyCredentials and the credentials folder. Reading and writing both move the current key of
 * the settings object and put the earlier key back.
 */
#include "WProxySettingsDialog.h"

#include "WProxyCredentials.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const QString proxyKey = QStringLiteral("/network/proxysettings");
const int lowestPort = 1;
const int highestPort = 65535;

// Digits only, and never a number above the highest port, not even while
// typing (the plain integer validator lets 65536 through as unfinished).
class WPortValidator : public QIntValidator
{
public:
    explicit WPortValidator(QObject* parent) : QIntValidator(lowestPort, highestPort, parent) {}
    State validate(QString& input, int& position) const override
    {
        // An empty field counts as unfinished, not wrong, so the user can delete the old number
        // before typing a new one.
        if (input.isEmpty())
            return Intermediate;
        bool ok = false;
        const int value = input.toInt(&ok);
        // toInt alone would also take a sign, as in "+80", so the characters are checked one by
        // one.
        for (const QChar c : std::as_const(input))
            if (!c.isDigit())
                return Invalid;
        // Typing 6553 passes, but a further 6 would make 65536 and is refused. A run of digits too
        // long for an int clears ok and is refused as well.
        if (!ok || value > highestPort)
            return Invalid;
        // The base class judges the lower end: 0 comes back as unfinished, so it can stand in the
        // field, and accept has to test the range again.
        return QIntValidator::validate(input, position);
    }
};
} // namespace

// m_settings stays null here, so settings() looks up the program's own settings at each call.
WProxySettingsDialog::WProxySettingsDialog(QWidget* parent) : WDialogBase(parent)
{
    buildForm();
}

// The settings object is not owned and has to outlive the dialog.
WProxySettingsDialog::WProxySettingsDialog(WXmlSettings* settings, const QString& credentialsFolder,
                                           QWidget* parent)
    : WDialogBase(parent), m_settings(settings), m_credentialsFolder(credentialsFolder)
{
    buildForm();
}

WProxySettingsDialog::~WProxySettingsDialog() = default;

// Settings given to the constructor win over the library's. With neither the result is null, which
// both callers test: reading then changes nothing and writing reports failure.
WXmlSettings* WProxySettingsDialog::settings() const
{
    if (m_settings)
        return m_settings;
    if (parlancore::pcl && parlancore::pcl->hasSettings())
        return &parlancore::pcl->settings();
    return nullptr;
}

void WProxySettingsDialog::buildForm()
{
    setObjectName(QStringLiteral("WProxySettingsDialogClass"));
    setWindowTitle(tr("Enter your proxy settings"));
    resize(313, 295);
    auto* layout = new QVBoxLayout(this);
    m_proxyCheckBox = new QCheckBox(tr("My network uses a proxy server"), this);
    m_proxyCheckBox->setObjectName(QStringLiteral("proxyCheckBox"));
    layout->addWidget(m_proxyCheckBox);

    m_groupBox = new QGroupBox(tr("Proxy server details"), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    // Matches the unticked check box. The toggled signal comes only on a change, so the starting
    // state has to be set by hand.
    m_groupBox->setEnabled(false);
    auto* grid = new QGridLayout(m_groupBox);
    grid->addWidget(new QLabel(tr("Server:"), m_groupBox), 0, 0);
    m_serverEdit = new QLineEdit(m_groupBox);
    m_serverEdit->setObjectName(QStringLiteral("proxyServerEdit"));
    grid->addWidget(m_serverEdit, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Port:"), m_groupBox), 1, 0);
    m_portEdit = new QLineEdit(m_groupBox);
    m_portEdit->setObjectName(QStringLiteral("proxyPortEdit"));
    m_portEdit->setMaximumWidth(60);
    // Port numbers are 16 bits, and 0 is none.
    m_portEdit->setValidator(new WPortValidator(m_portEdit));
    grid->addWidget(m_portEdit, 1, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 1, 2);
    m_authenticationCheckBox = new QCheckBox(tr("My Proxy server requires authentication"), m_groupBox);
    m_authenticationCheckBox->setObjectName(QStringLiteral("authenticationCheckBox"));
    grid->addWidget(m_authenticationCheckBox, 2, 0, 1, 3);
    m_credentialsGroupBox = new QGroupBox(tr("Server credentials"), m_groupBox);
    m_credentialsGroupBox->setObjectName(QStringLiteral("credentialsGroupBox"));
    auto* credentials = new QGridLayout(m_credentialsGroupBox);
    credentials->addWidget(new QLabel(tr("Username:"), m_credentialsGroupBox), 0, 0);
    m_usernameEdit = new QLineEdit(m_credentialsGroupBox);
    m_usernameEdit->setObjectName(QStringLiteral("usernameEdit"));
    credentials->addWidget(m_usernameEdit, 0, 1);
    credentials->addWidget(new QLabel(tr("Password:"), m_credentialsGroupBox), 1, 0);
    m_passwordEdit = new QLineEdit(m_credentialsGroupBox);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    credentials->addWidget(m_passwordEdit, 1, 1);
    credentials->addWidget(new QLabel(tr("Confirm Password:"), m_credentialsGroupBox), 2, 0);
    m_confirmPasswordEdit = new QLineEdit(m_credentialsGroupBox);
    m_confirmPasswordEdit->setObjectName(QStringLiteral("confirmPasswordEdit"));
    m_confirmPasswordEdit->setEchoMode(QLineEdit::Password);
    credentials->addWidget(m_confirmPasswordEdit, 2, 1);
    grid->addWidget(m_credentialsGroupBox, 3, 0, 1, 3);
    m_credentialsGroupBox->hide();
    layout->addWidget(m_groupBox);
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);

    // Server and port are emptied on ticking as well as on unticking. Code that fills the form
    // must therefore tick the box first and set the texts afterwards.
    connect(m_proxyCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        m_groupBox->setEnabled(on);
        m_serverEdit->clear();
        m_portEdit->clear();
    });
    connect(m_authenticationCheckBox, &QCheckBox::toggled, m_credentialsGroupBox, &QWidget::setVisible);
    connect(buttons, &QDialogButtonBox::accepted, this, &WProxySettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WProxySettingsDialog::reject);
}

// Without settings the arguments keep the caller's values, and without authentication the user
// name and password do, so the caller must initialise them.
void WProxySettingsDialog::readProxySettings(QString& server, int& port, bool& authentication, QString& userName,
                                             QString& password)
{
    WXmlSettings* store = settings();
    if (!store)
        return;
    const QString previous = store->setKey(proxyKey);
    server = store->readValue(QStringLiteral("server"));
    // Text that is not a number gives 0, which lies outside the port range and so counts as no
    // proxy.
    port = store->readValue(QStringLiteral("port")).toInt();
    authentication = store->readValue(QStringLiteral("authentication")).toInt() != 0;
    if (authentication) {
        userName = store->readValue(QStringLiteral("username"));
        password = WProxyCredentials::readPassword(m_credentialsFolder);
    }
    // Puts back the key that was current before, so that other users of the same settings object
    // still find their place.
    store->setKey(previous);
}

bool WProxySettingsDialog::writeProxySettings(const QString& server, int port, bool authentication,
                                              const QString& userName, const QString& password)
{
    WXmlSettings* store = settings();
    if (!store)
        return false;
    const QString previous = store->setKey(proxyKey);
    // Decided once, so that all the values below go to the same place, either the common global
    // settings or the local ones.
    const bool common = store->globalWritable();
    const auto write = [store, common](const QString& key, const QString& value) {
        return common ? store->writeCommonGlobalValue(key, value) : store->writeLocalValue(key, value);
    };
    // Every write counts: a proxy stored by halves is no proxy.
    bool written = write(QStringLiteral("server"), server);
    // The write stands to the left of && so that it runs even when an earlier one failed; the
    // other way round, a failed server would leave the port unwritten.
    written = write(QStringLiteral("port"), QString::number(port)) && written;
    written = write(QStringLiteral("authentication"), authentication ? QStringLiteral("1") : QStringLiteral("0"))
              && written;
    // Without authentication the name is written empty, replacing one stored earlier.
    written = write(QStringLiteral("username"), authentication ? userName : QString()) && written;
    // The settings keep no password, not even a scrambled one; an older
    // one is wiped.
    written = write(QStringLiteral("password"), QString()) && written;
    store->setKey(previous);
    // Tried even after a failed settings write, with an empty password when authentication is off.
    // Its result still counts towards the value returned.
    written = WProxyCredentials::writePassword(authentication ? password : QString(), m_credentialsFolder)
              && written;
    return written;
}

void WProxySettingsDialog::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Filling the form again then would overwrite what the user has typed.
    if (!event->spontaneous()) {
        QString server;
        int port = 0;
        bool authentication = false;
        QString user;
        QString password;
        readProxySettings(server, port, authentication, user, password);
        // A stored port of 0 or 70000, or an empty server, leaves the form as it is.
        if (!server.isEmpty() && port >= lowestPort && port <= highestPort) {
            // Has to come before the two texts, because ticking the box clears both fields.
            m_proxyCheckBox->setChecked(true);
            m_serverEdit->setText(server);
            m_portEdit->setText(QString::number(port));
            m_authenticationCheckBox->setChecked(authentication);
            // Set directly as well, since setChecked sends no signal when the box already has that
            // state.
            m_credentialsGroupBox->setVisible(authentication);
            if (authentication) {
                m_usernameEdit->setText(user);
                m_passwordEdit->setText(password);
                // The confirmation is filled in too, so an unchanged password passes the
                // comparison in accept without being typed again.
                m_confirmPasswordEdit->setText(password);
            }
        }
    }
    WDialogBase::showEvent(event);
}

void WProxySettingsDialog::accept()
{
    QString message = tr("The proxy settings entered don't appear to be valid. Please check and correct them.");
    bool portOk = false;
    const int port = m_portEdit->text().toInt(&portOk);
    // With the box unticked nothing is checked: its toggling has emptied server and port, so an
    // empty server and port 0 are stored, which reads back as no proxy.
    if (m_proxyCheckBox->isChecked()) {
        bool valid = !m_serverEdit->text().isEmpty() && portOk && port >= lowestPort && port <= highestPort;
        if (m_authenticationCheckBox->isChecked()) {
            valid = valid && !m_usernameEdit->text().isEmpty() && !m_passwordEdit->text().isEmpty();
            // The passwords are compared only once everything else is in order.
            if (valid && m_confirmPasswordEdit->text() != m_passwordEdit->text()) {
                message = tr("The passwords you have entered do not match");
                valid = false;
            } else if (!valid) {
                message = tr("You need to enter a valid user name and password for your proxy server.");
            }
        }
        if (!valid) {
            showMessage(QMessageBox::Warning, message);
            // Leaving without calling the base class keeps the dialog open, with the entries still
            // there to correct.
            return;
        }
    }
    const bool authentication = m_authenticationCheckBox->isChecked();
    if (!writeProxySettings(m_serverEdit->text(), portOk ? port : 0, authentication,
                            authentication ? m_usernameEdit->text() : QString(),
                            authentication ? m_passwordEdit->text() : QString())) {
        showMessage(QMessageBox::Critical, tr("The proxy settings could not be written to the settings file."));
        return;
    }
    // Reached only after everything was stored, so an accepted dialog means saved settings.
    WDialogBase::accept();
}

// Blocks until the user closes the box. Without the library object the title is empty.
void WProxySettingsDialog::showMessage(QMessageBox::Icon icon, const QString& text)
{
    const QString title = parlancore::pcl ? parlancore::pcl->applicationName() : QString();
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    box.exec();
}

// The meta-object code of this class, compiled with it.
#include "moc_WProxySettingsDialog.cpp"
