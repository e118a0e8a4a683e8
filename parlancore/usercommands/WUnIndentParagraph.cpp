/*
 * Moves a paragraph's indent back by asking the current cell action target to decrease it.
 * Registration at static initialisation lets the drawable factory build the command by name, and
 * execute() sends one action for each run. The command holds neither the indent nor the size of a
 * step.
 */
#include "WUnIndentParagraph.h"

#include "WCellActionTarget.h"
#include "WCommandIcon.h"
#include "WDrawableFactory.h"

namespace {
WDrawable* createWUnIndentParagraph(QObject* parent)
{
    return new nsUserCommand::WUnIndentParagraph(parent);
}
const bool registeredWUnIndentParagraph =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WUnIndentParagraph")), createWUnIndentParagraph);
} // namespace

namespace nsUserCommand {

WUnIndentParagraph::WUnIndentParagraph(QObject* parent)
    : WDrawableUserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("unindentpara-command")));
}

WUnIndentParagraph::~WUnIndentParagraph() = default;

QString WUnIndentParagraph::shortlistDisplayName() const
{
    return tr("Un-indent paragraph");
}

QString WUnIndentParagraph::displayName() const
{
    return tr("unindent paragraph");
}

QString WUnIndentParagraph::commandDescription() const
{
    return tr("Un-indents the paragraph by one tab stop to the left.");
}

WDrawable* WUnIndentParagraph::createOneOf(QObject* parent) const
{
    return new WUnIndentParagraph(parent);
}

void WUnIndentParagraph::execute()
{
    // No amount is passed, so the step is left to the target; without a current target nothing
    // happens.
    if (auto* t = WCellActionTarget::current())
        t->perform(WCellActionTarget::DecreaseParaIndent);
}

} // namespace nsUserCommand

#include "moc_WUnIndentParagraph.cpp"
