#include "WCreateWordlist.h"

#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WSymboliserCredentials.h"
#include "WWordlistInfo.h"
#include "WWordlistStoreClient.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

WCreateWordlist::WCreateWordlist(QWidget* parent, Qt::WindowFlags flags)
    : WDialogBase(parent, flags)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WCreateWordlistClass"));
    resize(214, 146);
    setWindowTitle(QCoreApplication::translate("WCreateWordlistClass", "New topic wordlist"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(9, 9, 9, 9);

    auto* label = new QLabel(QCoreApplication::translate("WCreateWordlistClass", "Type the name of the wordlist"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0, 1, 2);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("wordListName"));
    grid->addWidget(m_name, 1, 0, 1, 3);

    grid->addItem(new QSpacerItem(20, 21, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0);
    m_create = new QPushButton(QCoreApplication::translate("WCreateWordlistClass", "Create wordlist"), this);
    m_create->setObjectName(QStringLiteral("createButton"));
    m_create->setDefault(true);
    grid->addWidget(m_create, 3, 1);
    // The user may change their mind: Cancel (and Escape) leave without a
    // new wordlist.
    m_cancel = new QPushButton(QCoreApplication::translate("WCreateWordlistClass", "Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(m_cancel, 3, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 3);
    grid->addItem(new QSpacerItem(20, 21, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);

    setTabOrder(m_name, m_create);
    setTabOrder(m_create, m_cancel);
    // The window manager cuts a title wider than the window: room for the
    // whole title beside the title bar's buttons.
    setMinimumWidth(qMax(minimumSizeHint().width(), titleWidth()));
}

int WCreateWordlist::titleWidth() const
{
    // Title bars use a bold face of about the application's font; the
    // window's icon and buttons (close, maximise, minimise) and the margins
    // take about six text heights beside it.
    QFont font = this->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(windowTitle()) + 6 * metrics.height() + 24;
}

WCreateWordlist::~WCreateWordlist() = default;

void WCreateWordlist::makeNewWordlist()
{
    // Every request has a client of its own, so a second click while the
    // first is still running starts a second creation.
    auto* client = new WWordlistStoreClient(this);
    connect(client, &WWordlistStoreClient::createWordlistComplete, this, &WCreateWordlist::receiveWordlistComplete);
    connect(client, &WWordlistStoreClient::enumerateWordlistsComplete, this,
            &WCreateWordlist::slotEnumerationComplete);
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    // The name goes exactly as typed: which names are acceptable is the
    // store's decision, and its answer is what the user sees.
    client->createWordlist(credentials, m_name->text(), WWordlistInfo::Topic, QList<WWordlistEntry>(), 0);
}

void WCreateWordlist::receiveWordlistComplete(const QUuid& newUuid, int, bool, const QString& error)
{
    auto* client = qobject_cast<WWordlistStoreClient*>(sender());
    // Only the error text decides: a store may report success without one.
    if (!error.isEmpty()) {
        reportFailure(QCoreApplication::translate("WCreateWordlist", "Create failed"), error);
        if (client)
            client->deleteLater();
        return;
    }
    WListKeeper* keeper = WListKeeper::mgr();
    if (WLocalWordlistStore* store = keeper ? keeper->currentWordlistStore() : nullptr)
        store->addWordlist(WWordlistInfo::Topic, newUuid);
    if (client) {
        WSymboliserCredentials credentials;
        credentials.setInternalConnection(true);
        client->enumerateWordlists(credentials, 1);
    }
}

void WCreateWordlist::slotEnumerationComplete()
{
    if (QObject* client = sender())
        client->deleteLater();
    accept();
}

void WCreateWordlist::reportFailure(const QString& title, const QString& text)
{
    QMessageBox::information(this, title, text, QMessageBox::Ok);
}

#include "moc_WCreateWordlist.cpp"
