/*
 * Gives the grid tests a text region, logging commands and mode services that stand in for larger
 * parts of the program. Types reach the program by name through WDrawableFactory: the two commands
 * are registered during static initialisation, the text region while a WFakeTextEngine lives.
 * WModeServices offers itself through WServiceRegistry for its own lifetime. The XML helpers close
 * the circle, as save() writes a drawable and load() asks the factory for the saved type, so that
 * type has to be registered at the time of loading.
 */
#include "WGridFixture.h"

#include "WDrawableFactory.h"
#include "WServiceRegistry.h"
#include "WXmlSerializer.h"

#include <QDomElement>

WFakeSubdocument::WFakeSubdocument(QObject* parent) : WAbstractSubdocument(parent) {}
WFakeSubdocument::~WFakeSubdocument() = default;

void WFakeSubdocument::serialize(WXmlSerializer& s) const
{
    // Taken before the base call, so that the element the base class appends can be found
    // afterwards as the last drawable child of this node. Its type is then set to the name
    // WFakeTextEngine registers, and loading it makes a fake again while an engine lives.
    const QDomElement parent = s.currentNode();
    WAbstractSubdocument::serialize(s);
    QDomElement e = parent.lastChildElement(WXmlSerializer::drawableNodeName());
    if (!e.isNull())
        e.setAttribute(QStringLiteral("type"), QStringLiteral("WSubdocument"));
}

void WFakeSubdocument::saveData(WXmlSerializer& s) const
{
    s.addDataItem(QStringLiteral("text"), text);
}

bool WFakeSubdocument::loadData(WXmlSerializer& s)
{
    return s.loadDataItem(QStringLiteral("text"), text);
}

void WFakeSubdocument::copyContents(const WDrawable* source)
{
    // A source of another class leaves text and size as they are. Clicks, resets and paragraphs
    // are not carried over.
    if (auto* other = qobject_cast<const WFakeSubdocument*>(source)) {
        text = other->text;
        textSize = other->textSize;
    }
}

namespace {
WDrawable* createFakeSubdocument(QObject* parent) { return new WFakeSubdocument(parent); }
WDrawable* createLogCommand(QObject* parent) { return new WLogCommand(parent); }
WDrawable* createLinkCommand(QObject* parent) { return new nsGridTest::WLinkCommand(parent); }
// Initialising this constant does the registering. The second registration runs only if the first
// returns true. The link command goes under its qualified name.
const bool registeredLogCommands =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WLogCommand"), createLogCommand) &&
    WDrawableFactory::instance().registerDrawable(QStringLiteral("nsGridTest::WLinkCommand"), createLinkCommand);
} // namespace

WFakeTextEngine::WFakeTextEngine()
{
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WSubdocument"), createFakeSubdocument);
}

WFakeTextEngine::~WFakeTextEngine()
{
    WDrawableFactory::instance().unregisterDrawable(QStringLiteral("WSubdocument"));
}

WModeServices::WModeServices() { WServiceRegistry::provide<WDrawableServices>(this); }
WModeServices::~WModeServices() { WServiceRegistry::withdraw<WDrawableServices>(this); }

bool WModeServices::textCursorGeometry(QRect& rect, WDrawable*& drawable)
{
    // With no drawable set, or after it was destroyed and the QPointer became null, both output
    // arguments stay untouched.
    if (!cursorAt)
        return false;
    rect = QRect(0, 0, 1, 10);
    drawable = cursorAt;
    return true;
}

WLogCommand::WLogCommand(QObject* parent) : WDrawableUserCommand(parent) { Q_UNUSED(registeredLogCommands) }

WLogCommand::WLogCommand(const QString& n, bool async, SpecialCommandType type, QObject* parent)
    : WDrawableUserCommand(parent), name(n)
{
    setAsynchronous(async);
    setSpecialCommandType(type);
}

QStringList& WLogCommand::log()
{
    // One list for the whole process, so entries from one test are still there in the next unless
    // the log is cleared.
    static QStringList entries;
    return entries;
}

bool WLogCommand::operator==(const WDrawableUserCommand& other) const
{
    auto* o = qobject_cast<const WLogCommand*>(&other);
    // The cast gives null for another command class, and the check of o comes before its name is
    // read.
    return WDrawableUserCommand::operator==(other) && o && o->name == name;
}

void WLogCommand::saveData(WXmlSerializer& s) const
{
    s.addDataItem(QStringLiteral("name"), name);
    s.addDataItem(QStringLiteral("async"), asynchronous());
    s.addDataItem(QStringLiteral("special"), int(specialCommandType()));
}

bool WLogCommand::loadData(WXmlSerializer& s)
{
    bool async = false;
    int special = 0;
    // Reading stops at the first item that fails. Items not reached keep false and 0, and these
    // are still applied below.
    const bool ok = s.loadDataItem(QStringLiteral("name"), name) && s.loadDataItem(QStringLiteral("async"), async) &&
                    s.loadDataItem(QStringLiteral("special"), special);
    setAsynchronous(async);
    setSpecialCommandType(SpecialCommandType(special));
    return ok;
}

void WLogCommand::copyContents(const WDrawable* source)
{
    WDrawableUserCommand::copyContents(source);
    if (auto* other = qobject_cast<const WLogCommand*>(source))
        name = other->name;
}

nsGridTest::WLinkCommand::WLinkCommand(QObject* parent) : WLogCommand(parent)
{
    setSpecialCommandType(GotoSpecial);
}

namespace WGridTestXml {
QString save(const WDrawable& d)
{
    WXmlSerializer out;
    d.serialize(out);
    return out.toString();
}

WDrawable* load(const QString& xml, bool* ok)
{
    WXmlSerializer in(xml);
    in.setCurrentNode(in.firstChildDrawableNode());
    // Made without a parent, so the caller owns the result. The QPointer turns null if the
    // drawable is destroyed while it deserialises, so no dangling pointer is returned.
    QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(in.loadDrawableType(), nullptr);
    const bool loaded = d && d->deserialize(in);
    if (ok)
        *ok = loaded;
    return d;
}
} // namespace WGridTestXml

#include "moc_WGridFixture.cpp"
