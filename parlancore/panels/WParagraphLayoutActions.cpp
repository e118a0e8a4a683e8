#include "WParagraphLayoutActions.h"

#include "WCmdAlignText.h"
#include "WCmdChangeIndent.h"
#include "WCmdNumberTabs.h"
#include "WCmdSetBullet.h"
#include "WCmdSetGraphicAlign.h"
#include "WCmdSetHleading.h"
#include "WCmdSetVleading.h"
#include "WCmdSetWrap.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDrawableServices.h"
#include "WParagraph.h"
#include "WServiceRegistry.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QVariant>

namespace {
WParagraph* layoutCursorParagraph()
{
    WCursorKeeper* keeper = WCursorKeeper::current();
    if (!keeper || !keeper->cursorPosition().isValid())
        return nullptr;
    return keeper->cursorPosition().paragraph();
}

void layoutWarning(const char* name)
{
    qWarning("WParagraphLayoutActions: no action \"%s\" to carry out this change", name);
}

// Candidate type names for an int parameter of each layout slot.
QList<QByteArray> layoutIntTypes(const QByteArray& name)
{
    if (name == "setParagraphAlign")
        return {"nsParagraph::AlignType", "int"};
    if (name == "setWrap")
        return {"nsParagraph::WrapType", "int"};
    if (name == "setAlignGr")
        return {"nsParagraph::AlignGraphics", "int"};
    return {"int"};
}
} // namespace

WParagraphLayoutActions::~WParagraphLayoutActions() = default;

WParagraphLayoutActions& WParagraphLayoutActions::current()
{
    if (WParagraphLayoutActions* provided = WServiceRegistry::get<WParagraphLayoutActions>())
        return *provided;
    static WParagraphLayoutActions builtIn;
    return builtIn;
}

bool WParagraphLayoutActions::callUserEvents(const char* name, const QList<QVariant>& arguments, int* result)
{
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events)
        return false;
    const QMetaObject* meta = events->metaObject();
    const QByteArray method(name);
    for (const QByteArray& intType : layoutIntTypes(method)) {
        QByteArray signature = method + '(';
        for (int i = 0; i < arguments.size(); ++i) {
            if (i)
                signature += ',';
            signature += arguments.at(i).typeId() == QMetaType::Bool ? QByteArray("bool") : intType;
        }
        signature += ')';
        const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()).constData());
        if (index < 0)
            continue;
        const QMetaMethod slot = meta->method(index);
        // Enumerations travel as their int value: same size, same bits.
        int ints[4] = {0, 0, 0, 0};
        bool bools[4] = {false, false, false, false};
        QGenericArgument args[4];
        for (int i = 0; i < arguments.size() && i < 4; ++i) {
            if (arguments.at(i).typeId() == QMetaType::Bool) {
                bools[i] = arguments.at(i).toBool();
                args[i] = QGenericArgument("bool", &bools[i]);
            } else {
                ints[i] = arguments.at(i).toInt();
                args[i] = QGenericArgument(slot.parameterTypes().at(i).constData(), &ints[i]);
            }
        }
        if (result && slot.returnType() == QMetaType::Int) {
            int answer = 0;
            if (!slot.invoke(events, Qt::DirectConnection, Q_RETURN_ARG(int, answer), args[0], args[1], args[2],
                             args[3]))
                return false;
            *result = answer;
            return true;
        }
        return slot.invoke(events, Qt::DirectConnection, args[0], args[1], args[2], args[3]);
    }
    return false;
}

bool WParagraphLayoutActions::setParagraphAlign(int align)
{
    if (callUserEvents("setParagraphAlign", {align}))
        return true;
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdAlignText(p, align));
    return true;
}

bool WParagraphLayoutActions::setNumberOfTabs(int numberTabs, bool wholeDocument)
{
    if (callUserEvents("setNumberOfTabs", {numberTabs, wholeDocument}))
        return true;
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdNumberTabs(p, numberTabs, wholeDocument));
    return true;
}

bool WParagraphLayoutActions::setWrap(int wrap)
{
    if (callUserEvents("setWrap", {wrap}))
        return true;
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetWrap(p, wrap));
    return true;
}

bool WParagraphLayoutActions::setAlignGr(int align)
{
    if (callUserEvents("setAlignGr", {align}))
        return true;
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetGraphicAlign(p, align));
    return true;
}

bool WParagraphLayoutActions::setParaIndent(int indent)
{
    if (callUserEvents("setParaIndent", {indent}))
        return true;
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdChangeIndent(p, indent));
    return true;
}

bool WParagraphLayoutActions::toggleBullet()
{
    if (callUserEvents("toggleBullet", {}))
        return true;
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetBullet(p, !p->bullet()));
    return true;
}

bool WParagraphLayoutActions::setHleading(int level, bool wholeDocument)
{
    if (callUserEvents("setHleading", {level, wholeDocument}))
        return true;
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetHleading(p, level, wholeDocument));
    return true;
}

bool WParagraphLayoutActions::setVleading(int level, bool wholeDocument)
{
    if (callUserEvents("setVleading", {level, wholeDocument}))
        return true;
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetVleading(p, level, wholeDocument));
    return true;
}

bool WParagraphLayoutActions::setIPleading(int level)
{
    if (callUserEvents("setIPleading", {level}))
        return true;
    layoutWarning("setIPleading");
    return false;
}

int WParagraphLayoutActions::getMaxIndent() const
{
    int answer = 1;
    if (callUserEvents("getMaxIndent", {}, &answer))
        return answer;
    // The same rule as the manager's: as many hanging indents as fit in half
    // the paragraph's width.
    const WParagraph* p = layoutCursorParagraph();
    if (!p || p->indentHang() <= 0)
        return 1;
    return p->width() / (p->indentHang() * 2);
}

void WParagraphLayoutActions::macroBegin(const QString& text)
{
    WDrawableServices::current().macroBegin(text);
}

void WParagraphLayoutActions::macroEnd()
{
    WDrawableServices::current().macroEnd();
}

void WParagraphLayoutActions::undo()
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->undo();
}

void WParagraphLayoutActions::moveCursor(const WCursorPosition& position)
{
    if (WCursorKeeper* keeper = WCursorKeeper::current())
        keeper->newCursor(position, true, false);
}
