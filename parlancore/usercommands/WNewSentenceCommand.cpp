/*
 * Ends the current sentence with a full stop, question mark or exclamation mark through the
 * current cell action target. The one setting is an index, which terminatorText turns into the
 * mark when the command runs. The same index is what the property editor shows, what the XML data
 * holds and what comparison looks at, so the order of the marks must stay the same in all these
 * places.
 */
#include "WNewSentenceCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWNewSentenceCommand(QObject* parent)
{
    return new nsUserCommand::WNewSentenceCommand(parent);
}
const bool registeredWNewSentenceCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WNewSentenceCommand")), createWNewSentenceCommand);
} // namespace

namespace nsUserCommand {

WNewSentenceCommand::WNewSentenceCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("newsentence-command")));
}

WNewSentenceCommand::~WNewSentenceCommand() = default;

QString WNewSentenceCommand::shortlistDisplayName() const
{
    return tr("New sentence");
}

QString WNewSentenceCommand::displayName() const
{
    return tr("new sentence");
}

QString WNewSentenceCommand::commandDescription() const
{
    return tr("Ends the sentence with the chosen punctuation.");
}

// The new command starts with its default settings rather than this one's; copyContents is what
// carries the terminator over.
WDrawable* WNewSentenceCommand::createOneOf(QObject* parent) const
{
    return new WNewSentenceCommand(parent);
}

void WNewSentenceCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    // Nothing happens unless there is a target with a cursor and the command is valid. Index 1
    // sends "?" as the only argument.
    if (target && target->hasCursor() && isValid())
        target->perform(WCellActionTarget::EndSentence, {terminatorText()});
}

QString WNewSentenceCommand::terminatorText() const
{
    switch (m_terminator) {
    case 0:
        return QStringLiteral(".");
    case 1:
        return QStringLiteral("?");
    case 2:
        return QStringLiteral("!");
    // Any other index, which loaded data can contain, gives an empty text instead of a mark.
    default:
        return QString();
    }
}

bool WNewSentenceCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WNewSentenceCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_terminator == m_terminator;
}

void WNewSentenceCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    // Only the variant manager can create the enum entry; for any other manager the method adds
    // nothing.
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_terminatorProperty = variants->addProperty(QtVariantPropertyManager::enumTypeId(), tr("Sentence terminator"));
    // The list comes before setValue because the enum manager refuses an index beyond its names.
    // Each position equals the index used in terminatorText.
    variants->setAttribute(m_terminatorProperty, QStringLiteral("enumNames"), QStringList{tr("."), tr("?"), tr("!")});
    variants->setValue(m_terminatorProperty, m_terminator);
    root->addSubProperty(m_terminatorProperty);
}

void WNewSentenceCommand::propertyUpdated(QtProperty* pProperty)
{
    // Without this check a null argument would equal the still unset m_terminatorProperty and be
    // dereferenced.
    if (!pProperty)
        return;
    if (pProperty == m_terminatorProperty)
        m_terminator = static_cast<QtVariantProperty*>(pProperty)->value().toInt();
}

void WNewSentenceCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    // Stores the index rather than the mark, so reordering the marks would change the meaning of
    // data already saved.
    s.addDataItem(QStringLiteral("sentenceTerminator"), m_terminator);
}

bool WNewSentenceCommand::loadData(WXmlSerializer& s)
{
    bool ok = WConfigurableUserCommand::loadData(s);
    QString text;
    if (s.loadDataItem(QStringLiteral("sentenceTerminator"), text)) {
        bool number = false;
        const int value = text.trimmed().toInt(&number);
        // Text that is not a number falls back to index 0, the full stop, and the load reports
        // failure: "1" gives 1 and true if the base succeeded, "abc" gives 0 and false.
        m_terminator = number ? value : 0;
        ok = ok && number;
    } else {
        ok = false;
    }
    return ok;
}

void WNewSentenceCommand::copyContents(const WDrawable* source)
{
    // Only the terminator: the base's state stays as it is.
    if (auto* o = qobject_cast<const WNewSentenceCommand*>(source))
        m_terminator = o->m_terminator;
}

} // namespace nsUserCommand

#include "moc_WNewSentenceCommand.cpp"
