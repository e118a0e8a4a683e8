/*
 * Changes the text colour at the cursor to one stored colour. The colour can be edited as a
 * property, loaded from saved data or copied from another command, and each route ends in the same
 * member that execute sends to the target. Running it needs a current target, a valid command and
 * a cursor.
 */
#include "WSendTextColorCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSendTextColorCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextColorCommand(parent);
}
const bool registeredWSendTextColorCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextColorCommand")), createWSendTextColorCommand);
} // namespace

namespace nsUserCommand {

WSendTextColorCommand::WSendTextColorCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("textcolor-command")));
}

WSendTextColorCommand::~WSendTextColorCommand() = default;

QString WSendTextColorCommand::shortlistDisplayName() const
{
    return tr("Change the text colour");
}

QString WSendTextColorCommand::displayName() const
{
    return tr("change the text colour");
}

QString WSendTextColorCommand::commandDescription() const
{
    return tr("Changes the text colour.");
}

WDrawable* WSendTextColorCommand::createOneOf(QObject* parent) const
{
    // The new command has the default colour; this one's colour is not passed on.
    return new WSendTextColorCommand(parent);
}

void WSendTextColorCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    // The target is tested first because hasCursor is called through it. Without a cursor no
    // colour is sent, even if the command is valid.
    if (target && isValid() && target->hasCursor())
        target->perform(WCellActionTarget::SetTextColour, {m_color});
}

bool WSendTextColorCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WSendTextColorCommand*>(&other);
    // The cast gives null for another type of command, which ends the comparison before the colour
    // is touched.
    return o && WConfigurableUserCommand::operator==(other) && o->m_color == m_color;
}

void WSendTextColorCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_colorProperty = variants->addProperty(QMetaType::QColor, tr("Colour"));
    // Shows the present colour in the row; without this it would open with the manager's default
    // value.
    variants->setValue(m_colorProperty, m_color);
    root->addSubProperty(m_colorProperty);
}

void WSendTextColorCommand::propertyUpdated(QtProperty* pProperty)
{
    // Matching by address keeps other rows out and makes the static cast sound, as this row was
    // made by a variant manager.
    if (pProperty && pProperty == m_colorProperty)
        m_color = static_cast<QtVariantProperty*>(pProperty)->value().value<QColor>();
}

void WSendTextColorCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("textcolor"), m_color);
}

bool WSendTextColorCommand::loadData(WXmlSerializer& s)
{
    // Reading into a copy keeps a failed read from disturbing the colour already set.
    QColor color = m_color;
    const bool own = s.loadDataItem(QStringLiteral("textcolor"), color);
    if (own)
        m_color = color;
    // The base is loaded even if the colour was not read. Calling it inside the && below would
    // skip it after a failure.
    const bool base = WConfigurableUserCommand::loadData(s);
    return own && base;
}

void WSendTextColorCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    if (auto* o = qobject_cast<const WSendTextColorCommand*>(source))
        m_color = o->m_color;
}

} // namespace nsUserCommand

#include "moc_WSendTextColorCommand.cpp"
