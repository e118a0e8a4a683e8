#pragma once

// Helpers the user event manager's action families share. For the
// manager's own sources only.

#include "WDir.h"
#include "WDrawableServices.h"
#include "WUserEventManager.h"

#include <QList>
#include <QString>

class QObject;
class WDesktop;
class WDocumentRange;
class WDrawable;
class WParagraph;
class WPicword;
class WSubdocument;

namespace eventactions {

// Hands each command to the undo manager through the user event manager's
// signal; more than one goes into one undo step.
template <typename Make>
void emitParagraphCommands(WUserEventManager* events, const QList<WParagraph*>& paragraphs, Make make)
{
    if (paragraphs.isEmpty())
        return;
    const bool macro = paragraphs.size() > 1;
    if (macro)
        WDrawableServices::current().macroBegin(QString());
    for (WParagraph* paragraph : paragraphs)
        emit events->doAction(make(paragraph));
    if (macro)
        WDrawableServices::current().macroEnd();
}

bool cursorValid();
// The range over whole picwords, from the first character of the first to
// the end of the last.
WDocumentRange picwordRange(const WPicword* first, const WPicword* last);
WDocumentRange wholeSubdocumentRange(WSubdocument* subdocument);
QString wellKnownFolder(WDir::DirectoryIdentifier folder);
// Every subdocument shown in the current environment's window.
QList<WSubdocument*> environmentSubdocuments();
QList<WDrawable*> selectedDrawables();
WSubdocument* cursorSubdocumentForEvents();
// The document of the current environment's window, and its first text
// region.
WDesktop* currentDesktopForEvents();
WSubdocument* desktopSubdocument(WDesktop* desktop);
void placeCursorAt(WSubdocument* subdocument, bool end);
// Calls a method a class above this layer may offer; false when the object
// has none of that name.
bool invokeOptional(QObject* object, const char* name);
// The current environment as an object, for what this layer reaches by
// name.
QObject* currentEnvironmentObject();

} // namespace eventactions
