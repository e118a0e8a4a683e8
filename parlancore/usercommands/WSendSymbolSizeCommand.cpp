/*
 * Sets the size of symbols through the current target, using one stored whole number. The number
 * can come from the property editor, from saved data or from another command, and execute passes
 * it on only while the command is valid. Saved sizes are read as text and parsed here, so that
 * malformed input can be told apart from a real number.
 */
#include "WSendSymbolSizeCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSendSymbolSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendSymbolSizeCommand(parent);
}
const bool registeredWSendSymbolSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendSymbolSizeCommand")), createWSendSymbolSizeCommand);
} // namespace

namespace nsUserCommand {

WSendSymbolSizeCommand::WSendSymbolSizeCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("symbolsize-command")));
    // Set in the constructor, so it holds both for commands made by the factory and for those from
    // createOneOf.
    setForceUserSelection(true);
}

WSendSymbolSizeCommand::~WSendSymbolSizeCommand() = default;

QString WSendSymbolSizeCommand::shortlistDisplayName() const
{
    return tr("Set symbol size");
}

QString WSendSymbolSizeCommand::displayName() const
{
    return tr("set symbol size");
}

QString WSendSymbolSizeCommand::commandDescription() const
{
    return tr("Sets the symbol size to a pre-determined size.");
}

WDrawable* WSendSymbolSizeCommand::createOneOf(QObject* parent) const
{
    return new WSendSymbolSizeCommand(parent);
}

void WSendSymbolSizeCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    // The size travels as text, so a size of 40 is passed as the string "40".
    if (target && isValid())
        target->perform(WCellActionTarget::SetGraphicSize, {QString::number(m_size)});
}

bool WSendSymbolSizeCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WSendSymbolSizeCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_size == m_size;
}

void WSendSymbolSizeCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    // No bounds on the editor: a value out of range makes the command invalid.
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_sizeProperty = variants->addProperty(QMetaType::Int, tr("Symbol size"));
    // The row is filled before it is attached, so it opens with the command's present size.
    variants->setValue(m_sizeProperty, m_size);
    root->addSubProperty(m_sizeProperty);
}

void WSendSymbolSizeCommand::propertyUpdated(QtProperty* pProperty)
{
    // Only this command's own row counts; a null pointer or a foreign row leaves the size alone.
    if (pProperty && pProperty == m_sizeProperty)
        m_size = static_cast<QtVariantProperty*>(pProperty)->value().toInt();
}

void WSendSymbolSizeCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("symbolsize"), m_size);
}

bool WSendSymbolSizeCommand::loadData(WXmlSerializer& s)
{
    // The base result is kept rather than returned at once, so the size is still read when the
    // base fails.
    const bool base = WConfigurableUserCommand::loadData(s);
    QString text;
    // Without the item the load fails and the size keeps its earlier value.
    if (!s.loadDataItem(QStringLiteral("symbolsize"), text))
        return false;
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    // Text that is no whole number, or that overflows an int, resets the size to 0 and fails the
    // load. For example, " 24 " is trimmed and gives 24, while "12.5" gives 0 and false.
    m_size = number ? value : 0;
    return base && number;
}

void WSendSymbolSizeCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    // A source of another type still has its base part handed to the base class; only the size is
    // skipped.
    if (auto* o = qobject_cast<const WSendSymbolSizeCommand*>(source))
        m_size = o->m_size;
}

} // namespace nsUserCommand

#include "moc_WSendSymbolSizeCommand.cpp"
