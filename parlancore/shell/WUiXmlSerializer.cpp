/*
 * Converts between the actions of a widget and an XML document that the base class keeps together
 * with a current node. Saving runs beginSave(), addContainer() and saveFile() in that order;
 * loading runs loadFile() and then loadActions(). The methods hand each other their place in the
 * tree through the current node, so one that moves it for its own work has to put it back. Texts
 * that Qt derives from an action's text are left empty on saving and left unset on loading, so
 * they keep following that text.
 */
#include "WUiXmlSerializer.h"

#include "WAction.h"
#include "WXmlDepthGuard.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QKeySequence>
#include <QSaveFile>
#include <QToolBar>

namespace {
const QString uiYes = QStringLiteral("y");
const QString uiNo = QStringLiteral("n");

QString uiFlag(bool on) { return on ? uiYes : uiNo; }

// The fallback counts just for a missing attribute. One that is present with another value, such
// as "yes" or "Y", gives false even where absent is true.
bool uiFlagFrom(const QDomElement& e, const QString& name, bool absent)
{
    if (!e.hasAttribute(name))
        return absent;
    return e.attribute(name) == uiYes;
}

// The text of the first child element of that name, empty without one.
QString uiItem(const QDomElement& parent, const QString& name)
{
    return parent.firstChildElement(name).text();
}

// A tool tip or icon text that Qt makes up from the action's text is not
// the action's own, and is not written.
QString uiOwnText(const QString& value, const QString& madeUp)
{
    return value == madeUp ? QString() : value;
}
} // namespace

WUiXmlSerializer::WUiXmlSerializer() = default;
WUiXmlSerializer::~WUiXmlSerializer() = default;

const QString& WUiXmlSerializer::topLevelNodeName()
{
    static const QString name = QStringLiteral("ContainerData");
    return name;
}

const QString& WUiXmlSerializer::actionNodeName()
{
    static const QString name = QStringLiteral("action");
    return name;
}

const QString& WUiXmlSerializer::containerNameAttribute()
{
    static const QString name = QStringLiteral("containerName");
    return name;
}

void WUiXmlSerializer::beginSave(const QString& appTitle, const QString& appVersion)
{
    const QString rootName = QStringLiteral("Pellix") + documentDescriptor();
    QDomImplementation implementation;
    QDomDocument fresh(
        implementation.createDocumentType(appTitle + appVersion + QLatin1Char('_') + rootName, QString(), QString()));
    QDomElement root = fresh.createElement(rootName);
    root.setAttribute(QStringLiteral("AppTitle"), appTitle);
    root.setAttribute(QStringLiteral("AppVersion"), appVersion);
    fresh.appendChild(root);
    // QDomDocument and QDomElement are handles to shared data, so root still belongs to the stored
    // document after this assignment and can serve as its current node.
    document() = fresh;
    setCurrentNode(root);
}

bool WUiXmlSerializer::addContainer(const QString& name, QWidget* container)
{
    // The root is null until beginSave() or loadFile() has supplied a document, so one of them
    // must come first.
    QDomElement root = document().documentElement();
    if (root.isNull() || !container)
        return false;
    QDomElement data = document().createElement(topLevelNodeName());
    // Attached before its actions are written, so the node stays in the document even when the
    // result is false. A second call adds a sibling node, whereas loadFile() enters the first one.
    root.appendChild(data);
    data.setAttribute(containerNameAttribute(), name);
    setCurrentNode(data);
    return saveActions(container);
}

// Writes below the current node, which addContainer() has set. Separators do not count for the
// result: a container with one separator and one plain QAction gets a single separator element and
// returns false.
bool WUiXmlSerializer::saveActions(QWidget* container)
{
    if (!container)
        return false;
    bool wroteAction = false;
    QDomElement node = currentNode();
    const QList<QAction*> actions = container->actions();
    for (QAction* action : actions) {
        // Separators are kept whatever made them, so that a file read and
        // saved again comes out the same.
        if (action->isSeparator()) {
            QDomElement separator = document().createElement(actionNodeName());
            separator.setAttribute(QStringLiteral("separator"), uiYes);
            node.appendChild(separator);
            continue;
        }
        auto* named = qobject_cast<WAction*>(action);
        if (!named)
            continue;
        addAction(named);
        wroteAction = true;
    }
    return wroteAction;
}

QDomElement WUiXmlSerializer::addAction(WAction* action)
{
    // Kept so that the current node can be put back at the end. Without that, the next action of
    // saveActions() would be nested inside this one.
    const QDomElement before = currentNode();
    QDomElement e = document().createElement(actionNodeName());
    e.setAttribute(QStringLiteral("name"), action->actionName());
    e.setAttribute(QStringLiteral("toolbar"), uiFlag(action->toolBarAction()));
    e.setAttribute(QStringLiteral("menu"), uiFlag(action->menuAction()));
    e.setAttribute(QStringLiteral("separator"), uiNo);
    e.setAttribute(QStringLiteral("toggle"), uiFlag(action->isCheckable()));
    // appendChild() is not const, so a second handle to the same node is needed.
    QDomElement parent = before;
    parent.appendChild(e);
    setCurrentNode(e);

    addDataItem(QStringLiteral("text"), action->text(), true);
    // The portable form does not depend on the user's language, and loadActions() parses the same
    // form.
    addDataItem(QStringLiteral("accelerator"), action->shortcut().toString(QKeySequence::PortableText));
    // A scratch action with the same text shows what Qt would derive from it. For "&Open..." that
    // is "Open", so a tool tip of "Open" is taken as derived and passed on as empty.
    QAction plain;
    plain.setText(action->text());
    addDataItem(QStringLiteral("tooltip"), uiOwnText(action->toolTip(), plain.toolTip()), true);
    addDataItem(QStringLiteral("statusbar"), action->statusTip(), true);
    addDataItem(QStringLiteral("whatsthis"), action->whatsThis(), true);
    QDomElement icon = addSubtag(QStringLiteral("icon"));
    // The icon has a "text" item of its own. Moving into the icon element keeps it apart from the
    // action's "text".
    setCurrentNode(icon);
    addDataItem(QStringLiteral("file"), action->iconFile(), true);
    addDataItem(QStringLiteral("text"), uiOwnText(action->iconText(), plain.iconText()), true);
    setCurrentNode(e);
    // A tool-bar widget class travels with its action, so that nothing the
    // file held is lost when it is saved again.
    if (!action->customWidgetType().isEmpty()) {
        QDomElement widget = document().createElement(QStringLiteral("widget"));
        widget.setAttribute(QStringLiteral("className"), action->customWidgetType());
        e.appendChild(widget);
    }
    setCurrentNode(before);
    return e;
}

bool WUiXmlSerializer::saveFile(const QString& path)
{
    // Nothing is written before beginSave() or loadFile() has supplied a root element.
    if (document().documentElement().isNull())
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit(). Each early return
    // drops that temporary file and leaves the target as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = document().toString(1).toUtf8();
    // Compared in bytes of the UTF-8 text, so a short write counts as a failure as well as the -1
    // of an error.
    if (file.write(text) != text.size())
        return false;
    return file.commit();
}

bool WUiXmlSerializer::loadFile(const QString& path, QString& containerName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Parsed into a local document first. On failure the stored document, the current node and
    // containerName keep their old values.
    QDomDocument parsed;
    if (!WXmlDepthGuard::setContent(parsed, &file))
        return false;
    const QDomElement data = parsed.documentElement().firstChildElement(topLevelNodeName());
    if (data.isNull())
        return false;
    document() = parsed;
    // An empty attribute is treated like a missing one: first "containerName" is tried, then the
    // other spelling, then the fixed name.
    QString name = data.attribute(containerNameAttribute());
    if (name.isEmpty())
        name = data.attribute(QStringLiteral("ContainerName"));
    containerName = name.isEmpty() ? QStringLiteral("Misc") : name;
    // loadActions() starts from the current node, so it has to be the container's node and not the
    // root.
    setCurrentNode(document().documentElement().firstChildElement(topLevelNodeName()));
    return true;
}

// Expects loadFile() to have succeeded. Child elements with another tag are passed over, and a
// null current node simply yields no actions.
void WUiXmlSerializer::loadActions(QToolBar* container)
{
    if (!container)
        return;
    const QDomElement data = currentNode();
    for (QDomElement e = data.firstChildElement(actionNodeName()); !e.isNull();
         e = e.nextSiblingElement(actionNodeName())) {
        // A separator ends its turn here; further attributes or children of the element are not
        // read.
        if (uiFlagFrom(e, QStringLiteral("separator"), false)) {
            container->addSeparator();
            continue;
        }
        // A file that leaves out "toolbar" or "menu" offers the action in both places, while a
        // missing "toggle" means not checkable.
        const bool toolBar = uiFlagFrom(e, QStringLiteral("toolbar"), true);
        const bool menu = uiFlagFrom(e, QStringLiteral("menu"), true);
        const bool toggle = uiFlagFrom(e, QStringLiteral("toggle"), false);
        const QDomElement icon = e.firstChildElement(QStringLiteral("icon"));
        const QString iconFile = uiItem(icon, QStringLiteral("file"));
        const QString iconText = uiItem(icon, QStringLiteral("text"));
        const QString text = uiItem(e, QStringLiteral("text"));
        // An action without a "widget" element gives an empty class name, because a null element
        // returns empty attributes.
        const QString className = e.firstChildElement(QStringLiteral("widget")).attribute(QStringLiteral("className"));

        auto* action = new WAction(iconFile, text, container, toolBar, menu, e.attribute(QStringLiteral("name")));
        // Skipped when empty, so that Qt goes on deriving the icon text from the action's text.
        // The tool tip below follows the same rule, the counterpart of uiOwnText() on saving.
        if (!iconText.isEmpty())
            action->setIconText(iconText);
        action->setCustomWidgetType(className);
        action->setShortcut(QKeySequence(uiItem(e, QStringLiteral("accelerator")), QKeySequence::PortableText));
        const QString toolTip = uiItem(e, QStringLiteral("tooltip"));
        if (!toolTip.isEmpty())
            action->setToolTip(toolTip);
        action->setStatusTip(uiItem(e, QStringLiteral("statusbar")));
        action->setWhatsThis(uiItem(e, QStringLiteral("whatsthis")));
        action->setCheckable(toggle);
        container->addAction(action);
    }
    setCurrentNode(data);
}
