/*
 * Opens a web page whose address is kept in the command. The address comes in from the setter, the
 * property editor, loaded data or a copy; execute() turns it into a full address with
 * addressToOpen() and hands it to the opener, a function shared by all instances that defaults to
 * the desktop services. An address that cannot be used becomes an empty string, and then nothing
 * is opened.
 */
#include "WURLCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
WDrawable* createWURLCommand(QObject* parent)
{
    return new nsUserCommand::WURLCommand(parent);
}
const bool registeredWURLCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WURLCommand")), createWURLCommand);
} // namespace

namespace nsUserCommand {

WURLCommand::WURLCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("url-command")));
}

WURLCommand::~WURLCommand() = default;

QString WURLCommand::shortlistDisplayName() const
{
    return tr("Web page");
}

QString WURLCommand::displayName() const
{
    return tr("web page");
}

QString WURLCommand::commandDescription() const
{
    return tr("Launches the specified web page in the default web browser.");
}

WDrawable* WURLCommand::createOneOf(QObject* parent) const
{
    return new WURLCommand(parent);
}

void WURLCommand::execute()
{
    const QString address = addressToOpen();
    if (!address.isEmpty())
        opener()(QUrl(address));
}

WURLCommand::Opener& WURLCommand::opener()
{
    // Made on first use and returned by reference, so a replacement set once serves the later runs
    // of all these commands.
    static Opener open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return open;
}

void WURLCommand::setOpener(Opener open)
{
    // An empty function brings the default back; stored as it is, it would throw
    // std::bad_function_call on the next run.
    opener() = open ? std::move(open) : Opener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

bool WURLCommand::checkProperties() const
{
    return !m_url.isEmpty() && QUrl(m_url).isValid();
}

QString WURLCommand::addressToOpen() const
{
    if (!isValid())
        return QString();
    QString address = m_url.trimmed();
    if (!address.contains(QLatin1String("://")))
        address.prepend(QStringLiteral("http://"));
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return address;
}

bool WURLCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WURLCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_url == m_url;
}

void WURLCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_urlProperty = variants->addProperty(QMetaType::QString, tr("URL or Web address"));
    variants->setValue(m_urlProperty, m_url);
    root->addSubProperty(m_urlProperty);
}

void WURLCommand::propertyUpdated(QtProperty* pProperty)
{
    // The null test matters while m_urlProperty is still null. A match means that addProperties()
    // got this property from the variant manager, which is what makes the cast valid.
    if (pProperty && pProperty == m_urlProperty)
        m_url = static_cast<QtVariantProperty*>(pProperty)->value().toString();
}

void WURLCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("url"), m_url, !m_url.isEmpty());
}

bool WURLCommand::loadData(WXmlSerializer& s)
{
    const bool base = WConfigurableUserCommand::loadData(s);
    // Read before the results are combined, so the address is still loaded when the base part
    // fails.
    const bool own = s.loadDataItem(QStringLiteral("url"), m_url);
    return base && own;
}

void WURLCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    if (auto* o = qobject_cast<const WURLCommand*>(source))
        m_url = o->m_url;
}

} // namespace nsUserCommand

#include "moc_WURLCommand.cpp"
