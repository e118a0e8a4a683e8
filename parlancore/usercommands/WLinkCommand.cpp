/*
 * Brings a chosen grid or frame to the front. The target is kept as a QUuid, and
 * setTargetStackable() is the way in for the constructor, the property browser, loading and
 * copying, because it also registers the link with the current WCellActionTarget. The user sees
 * and types a name, which is turned into an id; the saved data hold the id. If the target cannot
 * be shown, markBad() clears it.
 */
#include "WLinkCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWLinkCommand(QObject* parent)
{
    return new nsUserCommand::WLinkCommand(parent);
}
const bool registeredWLinkCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WLinkCommand")), createWLinkCommand);
} // namespace

namespace nsUserCommand {

WLinkCommand::WLinkCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("link-command")));
    setSpecialCommandType(GotoSpecial);
    setPerCellLimit(1);
}

WLinkCommand::~WLinkCommand() = default;

QString WLinkCommand::shortlistDisplayName() const
{
    return tr("Link to grid");
}

QString WLinkCommand::displayName() const
{
    return tr("to grid");
}

QString WLinkCommand::commandDescription() const
{
    return tr("Makes the target grid or frame visible (i.e. brings it to the front). The target grid or frame can be in the same stack, or a different stack to the linked cell.");
}

WDrawable* WLinkCommand::createOneOf(QObject* parent) const
{
    return new WLinkCommand(parent);
}

void WLinkCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    if (!target)
        return;
    if (!target->showStackable(m_targetStackable, this))
        markBad();
}

// The delegated constructor runs first, so the icon and the limit are set before the link is
// registered.
WLinkCommand::WLinkCommand(const QUuid& target, QObject* parent)
    : WLinkCommand(parent)
{
    setTargetStackable(target);
}

// Needs a current WCellActionTarget: without one the id is not stored. The same id again is
// ignored, with no second registration and no dataChanged().
void WLinkCommand::setTargetStackable(const QUuid& id)
{
    WCellActionTarget* target = WCellActionTarget::current();
    if (!target || id == m_targetStackable)
        return;
    // The old link is released by its id, so this comes before the assignment.
    if (!m_targetStackable.isNull())
        target->unregisterLink(m_targetStackable, this);
    m_targetStackable = id;
    target->registerLink(m_targetStackable, this);
    emit dataChanged();
}

// An empty or unknown name leaves the present target as it is.
void WLinkCommand::setTargetStackableByName(const QString& name)
{
    WCellActionTarget* target = WCellActionTarget::current();
    if (name.isEmpty() || !target)
        return;
    const QUuid id = target->stackableByName(name);
    if (!id.isNull() && id != m_targetStackable)
        setTargetStackable(id);
}

void WLinkCommand::markBad()
{
    m_targetStackable = QUuid();
    damage();
}

bool WLinkCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WLinkCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_targetStackable == m_targetStackable;
}

void WLinkCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    WCellActionTarget* target = WCellActionTarget::current();
    // A link without a target shows an empty name.
    const QString name = target && !m_targetStackable.isNull() ? target->stackableName(m_targetStackable) : QString();
    m_targetProperty = variants->addProperty(QMetaType::QString, tr("Target grid or frame"));
    variants->setValue(m_targetProperty, name);
    root->addSubProperty(m_targetProperty);
}

void WLinkCommand::propertyUpdated(QtProperty* pProperty)
{
    // The cast holds because addProperties() got this property from a QtVariantPropertyManager.
    if (pProperty && pProperty == m_targetProperty)
        setTargetStackableByName(static_cast<QtVariantProperty*>(pProperty)->value().toString());
}

void WLinkCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("targetStackable"), m_targetStackable.toString(QUuid::WithBraces));
}

bool WLinkCommand::loadData(WXmlSerializer& s)
{
    QString text;
    // Both loads run whatever the first returns, so the base gets its data too.
    const bool own = s.loadDataItem(QStringLiteral("targetStackable"), text);
    const bool base = WConfigurableUserCommand::loadData(s);
    // Goes through the setter and is not assigned directly, so that the loaded link is registered.
    setTargetStackable(QUuid::fromString(text));
    return own && base;
}

void WLinkCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    // The setter registers the copy as a link of its own to the same target.
    if (auto* o = qobject_cast<const WLinkCommand*>(source))
        setTargetStackable(o->m_targetStackable);
}

} // namespace nsUserCommand

#include "moc_WLinkCommand.cpp"
