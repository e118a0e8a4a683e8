/*
 * Sets the font size of the text to one stored whole number through the current target. Editing,
 * loading and copying all write that number, and execute sends it only if the command is valid at
 * that moment. Loading parses the saved text itself, so a malformed size is reported as a failure
 * and does not leave the former size in place.
 */
#include "WSendTextFontSizeCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSendTextFontSizeCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextFontSizeCommand(parent);
}
const bool registeredWSendTextFontSizeCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextFontSizeCommand")), createWSendTextFontSizeCommand);
} // namespace

namespace nsUserCommand {

WSendTextFontSizeCommand::WSendTextFontSizeCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("fontsize-command")));
}

WSendTextFontSizeCommand::~WSendTextFontSizeCommand() = default;

QString WSendTextFontSizeCommand::shortlistDisplayName() const
{
    return tr("Set font size");
}

QString WSendTextFontSizeCommand::displayName() const
{
    return tr("set font size");
}

QString WSendTextFontSizeCommand::commandDescription() const
{
    return tr("Sets the text font size to a pre-determined size.");
}

WDrawable* WSendTextFontSizeCommand::createOneOf(QObject* parent) const
{
    // Makes a command with default settings; copyContents has to follow if the size is to be
    // carried over.
    return new WSendTextFontSizeCommand(parent);
}

void WSendTextFontSizeCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    // Validity is checked on each run, since an edit or a failed load may have changed the size
    // since the last one. The size is passed as a number, not as text.
    if (target && isValid())
        target->perform(WCellActionTarget::SetFontSize, {m_size});
}

bool WSendTextFontSizeCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WSendTextFontSizeCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_size == m_size;
}

void WSendTextFontSizeCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    // No bounds on the editor: a value out of range makes the command invalid.
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    // Without a variant manager no row is made, so there is nothing for the user to edit.
    if (!variants)
        return;
    m_sizeProperty = variants->addProperty(QMetaType::Int, tr("Font size"));
    variants->setValue(m_sizeProperty, m_size);
    root->addSubProperty(m_sizeProperty);
}

void WSendTextFontSizeCommand::propertyUpdated(QtProperty* pProperty)
{
    // The null test matters because a row pointer that is still null would otherwise equal a null
    // argument, and the cast result would then be dereferenced.
    if (pProperty && pProperty == m_sizeProperty)
        m_size = static_cast<QtVariantProperty*>(pProperty)->value().toInt();
}

void WSendTextFontSizeCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("textfontsize"), m_size);
}

bool WSendTextFontSizeCommand::loadData(WXmlSerializer& s)
{
    // Loaded first but judged last, so a failure in the base does not stop the size from being
    // read.
    const bool base = WConfigurableUserCommand::loadData(s);
    QString text;
    // A missing item leaves the size untouched, whereas an unreadable one sets it to 0 below.
    if (!s.loadDataItem(QStringLiteral("textfontsize"), text))
        return false;
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    // As an example, " 14 " gives 14 and succeeds if the base did, while "14pt" gives 0 and makes
    // the load fail.
    m_size = number ? value : 0;
    return base && number;
}

void WSendTextFontSizeCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    // The cast yields null for a null source or another type, and the size then stays as it is.
    if (auto* o = qobject_cast<const WSendTextFontSizeCommand*>(source))
        m_size = o->m_size;
}

} // namespace nsUserCommand

#include "moc_WSendTextFontSizeCommand.cpp"
