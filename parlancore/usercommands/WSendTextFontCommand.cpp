/*
 * Changes the font family of the text through the current target. The command keeps a full QFont
 * for the property editor and, beside it, the family name that is sent, saved and compared. The
 * two must name the same family, so changes go through setFont or update both members together.
 * Size and style chosen in the editor stay in the QFont and are not saved.
 */
#include "WSendTextFontCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWSendTextFontCommand(QObject* parent)
{
    return new nsUserCommand::WSendTextFontCommand(parent);
}
const bool registeredWSendTextFontCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSendTextFontCommand")), createWSendTextFontCommand);
} // namespace

namespace nsUserCommand {

WSendTextFontCommand::WSendTextFontCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("textfont-command")));
    // The family's default is already in place when the constructor body runs, so the font starts
    // out in step with it.
    m_font.setFamily(m_family);
    // Gives the editor a starting size; it plays no part in what execute sends.
    m_font.setPointSize(12);
}

WSendTextFontCommand::~WSendTextFontCommand() = default;

QString WSendTextFontCommand::shortlistDisplayName() const
{
    return tr("Change the text fontname");
}

QString WSendTextFontCommand::displayName() const
{
    return tr("change the text fontname");
}

QString WSendTextFontCommand::commandDescription() const
{
    return tr("Changes the text fontname.");
}

WDrawable* WSendTextFontCommand::createOneOf(QObject* parent) const
{
    return new WSendTextFontCommand(parent);
}

void WSendTextFontCommand::execute()
{
    // Only the family reaches the document; the size and style stay as they are.
    WCellActionTarget* target = WCellActionTarget::current();
    if (target && isValid())
        target->perform(WCellActionTarget::SetFontFacename, {m_family});
}

void WSendTextFontCommand::setFont(const QFont& font)
{
    // Both members are replaced together. Setting only the font would leave execute sending the
    // old family.
    m_font = font;
    m_family = font.family();
}

bool WSendTextFontCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WSendTextFontCommand*>(&other);
    // Only the family is compared, so two commands with the same family at 12 and 20 points are
    // equal, provided the base finds them so.
    return o && WConfigurableUserCommand::operator==(other) && o->m_family == m_family;
}

void WSendTextFontCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_fontProperty = variants->addProperty(QMetaType::QFont, tr("Font"));
    // The whole font goes into the row, so a size or style picked earlier is shown again.
    variants->setValue(m_fontProperty, m_font);
    root->addSubProperty(m_fontProperty);
}

void WSendTextFontCommand::propertyUpdated(QtProperty* pProperty)
{
    // Going through setFont keeps the family in step with the edited font.
    if (pProperty && pProperty == m_fontProperty)
        setFont(static_cast<QtVariantProperty*>(pProperty)->value().value<QFont>());
}

void WSendTextFontCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("textfont"), m_family);
}

bool WSendTextFontCommand::loadData(WXmlSerializer& s)
{
    const bool base = WConfigurableUserCommand::loadData(s);
    // Read even when the base has failed, since the results are only combined at the end.
    const bool own = s.loadDataItem(QStringLiteral("textfont"), m_family);
    // Brings the editor's font back in line with the family. Its size and style are kept, so a new
    // command that loads "Arial" shows Arial at 12 points.
    m_font.setFamily(m_family);
    return base && own;
}

void WSendTextFontCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    if (auto* o = qobject_cast<const WSendTextFontCommand*>(source)) {
        // Copying takes the whole font, so unlike saving and loading it also keeps the size and
        // style.
        m_font = o->m_font;
        m_family = o->m_family;
    }
}

} // namespace nsUserCommand

#include "moc_WSendTextFontCommand.cpp"
