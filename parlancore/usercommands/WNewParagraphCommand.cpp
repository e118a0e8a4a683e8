/*
 * Ends the current sentence with a chosen mark and starts a new paragraph through the current cell
 * action target. Two settings drive it, a terminator index and a flag for non-blank lines, and
 * they pass through the property editor, the XML data, comparison and copying. A setting added
 * here has to be carried through each of those methods as well as into execute.
 */
#include "WNewParagraphCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WXmlSerializer.h"
#include "WCellActionTarget.h"

namespace {
WDrawable* createWNewParagraphCommand(QObject* parent)
{
    return new nsUserCommand::WNewParagraphCommand(parent);
}
const bool registeredWNewParagraphCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WNewParagraphCommand")), createWNewParagraphCommand);
} // namespace

namespace nsUserCommand {

WNewParagraphCommand::WNewParagraphCommand(QObject* parent)
    : WConfigurableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("newparagraph-command")));
}

WNewParagraphCommand::~WNewParagraphCommand() = default;

QString WNewParagraphCommand::shortlistDisplayName() const
{
    return tr("New paragraph");
}

QString WNewParagraphCommand::displayName() const
{
    return tr("new paragraph");
}

QString WNewParagraphCommand::commandDescription() const
{
    return tr("Ends the sentence with the chosen punctuation and starts a new paragraph.");
}

WDrawable* WNewParagraphCommand::createOneOf(QObject* parent) const
{
    return new WNewParagraphCommand(parent);
}

void WNewParagraphCommand::execute()
{
    WCellActionTarget* target = WCellActionTarget::current();
    // The target needs a cursor, because the action works at a text position. The arguments go by
    // position, mark first and flag second: index 2 with the flag set sends "!" and true.
    if (target && target->hasCursor() && isValid())
        target->perform(WCellActionTarget::NewParagraph, {terminatorText(), m_nonBlank});
}

QString WNewParagraphCommand::terminatorText() const
{
    switch (m_terminator) {
    case 0:
        return QStringLiteral(".");
    case 1:
        return QStringLiteral("?");
    case 2:
        return QStringLiteral("!");
    default:
        return QString();
    }
}

bool WNewParagraphCommand::operator==(const WDrawableUserCommand& other) const
{
    // The cast gives null for another command type, and the && chain then stops before o is
    // dereferenced.
    auto* o = qobject_cast<const WNewParagraphCommand*>(&other);
    return o && WConfigurableUserCommand::operator==(other) && o->m_terminator == m_terminator && o->m_nonBlank == m_nonBlank;
}

void WNewParagraphCommand::addProperties(QtAbstractPropertyManager* manager, QtProperty* root)
{
    // A manager of another kind cannot hold these enum and bool properties, so it is left alone.
    auto* variants = qobject_cast<QtVariantPropertyManager*>(manager);
    if (!variants)
        return;
    m_terminatorProperty = variants->addProperty(QtVariantPropertyManager::enumTypeId(), tr("Sentence terminator"));
    // The names must be set before the value, since the enum manager ignores an index outside its
    // list. Their order has to match terminatorText: choosing the third entry stores 2, which
    // becomes "!".
    variants->setAttribute(m_terminatorProperty, QStringLiteral("enumNames"), QStringList{tr("."), tr("?"), tr("!")});
    variants->setValue(m_terminatorProperty, m_terminator);
    root->addSubProperty(m_terminatorProperty);
    m_nonBlankProperty = variants->addProperty(QMetaType::Bool, tr("Only for non-blank lines"));
    variants->setValue(m_nonBlankProperty, m_nonBlank);
    root->addSubProperty(m_nonBlankProperty);
}

void WNewParagraphCommand::propertyUpdated(QtProperty* pProperty)
{
    // Before addProperties has run, both stored pointers are null, so a null argument would match
    // the first one and be dereferenced.
    if (!pProperty)
        return;
    // The pointer match also justifies the static cast, as both stored properties were made by a
    // QtVariantPropertyManager.
    if (pProperty == m_terminatorProperty)
        m_terminator = static_cast<QtVariantProperty*>(pProperty)->value().toInt();
    else if (pProperty == m_nonBlankProperty)
        m_nonBlank = static_cast<QtVariantProperty*>(pProperty)->value().toBool();
}

void WNewParagraphCommand::saveData(WXmlSerializer& s) const
{
    WConfigurableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("nonBlank"), m_nonBlank);
    s.addDataItem(QStringLiteral("sentenceTerminator"), m_terminator);
}

bool WNewParagraphCommand::loadData(WXmlSerializer& s)
{
    bool ok = WConfigurableUserCommand::loadData(s);
    // The load call stands to the left of && so that it runs even if the base has already failed;
    // one bad item does not keep the others from being read.
    ok = s.loadDataItem(QStringLiteral("nonBlank"), m_nonBlank) && ok;
    QString text;
    if (s.loadDataItem(QStringLiteral("sentenceTerminator"), text)) {
        bool number = false;
        // The number is read as text so that a malformed one can be told apart from a real 0. " 2
        // " gives 2, while "x" gives 0 and makes the load report failure; a missing item keeps the
        // former index.
        const int value = text.trimmed().toInt(&number);
        m_terminator = number ? value : 0;
        ok = ok && number;
    } else {
        ok = false;
    }
    return ok;
}

void WNewParagraphCommand::copyContents(const WDrawable* source)
{
    WConfigurableUserCommand::copyContents(source);
    // A null source or one of another type leaves both settings as they were. The property
    // pointers are not copied, because they belong to this command's own editor entries.
    if (auto* o = qobject_cast<const WNewParagraphCommand*>(source)) {
        m_terminator = o->m_terminator;
        m_nonBlank = o->m_nonBlank;
    }
}

} // namespace nsUserCommand

#include "moc_WNewParagraphCommand.cpp"
