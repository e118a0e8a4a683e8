/*
 * Asks the current WCellActionTarget to increase the paragraph indent; the command itself holds no
 * text or indent value. It is registered with WDrawableFactory during static initialisation, and
 * new ones come from the registered function or from createOneOf().
 */
#include "WIndentParagraph.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWIndentParagraph(QObject* parent)
{
    return new nsUserCommand::WIndentParagraph(parent);
}
// The constant is there for its initialiser, which makes the registration.
const bool registeredWIndentParagraph =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WIndentParagraph")), createWIndentParagraph);
} // namespace

namespace nsUserCommand {

WIndentParagraph::WIndentParagraph(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("indentpara-command")));
}

WIndentParagraph::~WIndentParagraph() = default;

QString WIndentParagraph::shortlistDisplayName() const
{
    return tr("Indent paragraph");
}

QString WIndentParagraph::displayName() const
{
    return tr("indent paragraph");
}

QString WIndentParagraph::commandDescription() const
{
    return tr("Indents the paragraph by one tab stop to the right.");
}

WDrawable* WIndentParagraph::createOneOf(QObject* parent) const
{
    return new WIndentParagraph(parent);
}

void WIndentParagraph::execute()
{
    // The target is looked up at each run, and without one nothing happens.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::IncreaseParaIndent);
}

} // namespace nsUserCommand

#include "moc_WIndentParagraph.cpp"
