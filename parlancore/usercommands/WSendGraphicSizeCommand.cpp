/*
 * Offers a configurable command that sets floating graphics to a chosen size. The size lives in
 * m_size, which the property editor, loadData() and copyContents() can change and which execute()
 * scales and sends to the current target. Saving, loading, comparing and copying each call the
 * base class as well, so a new setting has to be added to all of them.
 */
#include "WSendGraphicSizeCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSendGraphicSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendGraphicSizeCommand(parent);
}
const bool registeredWSendGraphicSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendGraphicSizeCommand")), createWSendGraphicSizeCommand);
} // namespace

namespace nsUserCommand {

WSendGraphicSizeCommand::WSendGraphicSizeCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("graphicsize-command")));
    setForceUserSelection(true);
}

WSendGraphicSizeCommand::~WSendGraphicSizeCommand() = default;

QString WSendGraphicSizeCommand::shortlistDisplayName() const
{
    return tr("Set graphic size");
}

QString WSendGraphicSizeCommand::displayName() const
{
    return tr("set graphic size");
}

QString WSendGraphicSizeCommand::commandDescription() const
{
    return tr("Sets the floating graphic size of the current document to a pre-determined size.");
}

WDrawable* WSendGraphicSizeCommand::createOneOf(QObject* parent) const
{
    // The new command does not take over this one's size; copyContents() does that.
    return new WSendGraphicSizeCommand(parent);
}

void WSendGraphicSizeCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    // An invalid command sends nothing. The stored size is multiplied by ten for the target, so 5
    // is sent as 50.
    if (target && isValid())
        target->perform(WCellActionTarget::SetWrapableGraphicSize, {m_size * 10});
}

bool WSendGraphicSizeCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WSendGraphicSizeCommand*>(&other);
    // The cast gives null for another kind of command, which then compares as unequal before its
    // size is read.
    return o && WConfigurableUserCommand::operator==(other) && o->m_size == m_size;
}

void WSendGraphicSizeCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    // No bounds on the editor: a value out of range makes the command invalid.
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    // A manager of another type cannot make the integer property, so no row is added.
    if (!variants)
        return;
    // The pointer is kept so that propertyUpdated() can recognise this row.
    m_sizeProperty = variants->addProperty(QMetaType::Int, tr("Graphic size"));
    variants->setValue(m_sizeProperty, m_size);
    root->addSubProperty(m_sizeProperty);
}

void WSendGraphicSizeCommand::propertyUpdated(QtProperty* pProperty)
{
    // The null test is needed because two null pointers would compare equal. The cast holds since
    // the property was made by the variant manager.
    if (pProperty && pProperty == m_sizeProperty)
        m_size = static_cast<QtVariantProperty*>(pProperty)->value().toInt();
}

void WSendGraphicSizeCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("graphicsize"), m_size);
}

bool WSendGraphicSizeCommand::loadData(WXmlSerializer& s)
{
    // The base result is kept, not returned at once, so the size is still read when the base part
    // fails.
    const bool base = WConfigurableUserCommand::loadData(s);
    QString text;
    // A missing item makes the load fail and leaves the old size in place.
    if (!s.loadDataItem(QStringLiteral("graphicsize"), text))
        return false;
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    // Text such as " 12 " gives 12, while "abc" sets the size to 0 and makes the load fail.
    m_size = number ? value : 0;
    return base && number;
}

void WSendGraphicSizeCommand::copyContents(const WDrawable* source)
{
    // A source of another type still has its base part handed on, but the size here stays as it
    // is.
    WConfigurableUserCommand::copyContents(source);
    if (auto* o = qobject_cast<const WSendGraphicSizeCommand*>(source))
        m_size = o->m_size;
}

} // namespace nsUserCommand

#include "moc_WSendGraphicSizeCommand.cpp"
