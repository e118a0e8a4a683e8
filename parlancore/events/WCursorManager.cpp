#include "WCursorManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"
#include "WCursorKeeper.h"
#include "WCursorStyleMonitor.h"
#include "WSubdocument.h"
#include "WUserEventManager.h"

WCursorManager* WCursorManager::mgr()
{
    return WServiceRegistry::get<WCursorManager>();
}

WCursorManager::WCursorManager(QObject* parent)
    : QObject(parent), m_keeper(new WCursorKeeper(this)), m_styles(new WCursorStyleMonitor(this))
{
    qRegisterMetaType<WCursorPosition>("WCursorPosition");
    WServiceRegistry::provide<WCursorKeeper>(m_keeper);
    connect(m_keeper, &WCursorKeeper::cursorMoved, this, &WCursorManager::cursorMoved);
    connect(this, &WCursorManager::cursorMoved, this, &WCursorManager::recheckStyles);
}

WCursorManager::~WCursorManager()
{
    WServiceRegistry::withdraw<WCursorKeeper>(m_keeper);
}

const WCursorPosition& WCursorManager::cursorPosition() const
{
    return m_keeper->cursorPosition();
}

void WCursorManager::newCursor(const WCursorPosition& position, bool makeSureCursorOk, bool skipStyleCopy)
{
    m_keeper->newCursor(position, makeSureCursorOk, skipStyleCopy);
}

void WCursorManager::newCursor(WText* text, int index, bool makeSureCursorOk, bool skipStyleCopy)
{
    m_keeper->newCursor(text, index, makeSureCursorOk, skipStyleCopy);
}

void WCursorManager::refreshCursor()
{
    m_keeper->refreshCursor();
}

WSubdocument* WCursorManager::cursorSubdocument() const
{
    return m_keeper->cursorSubdocument();
}

WParagraph* WCursorManager::cursorParagraph() const
{
    return m_keeper->cursorParagraph();
}

WPicword* WCursorManager::cursorPicword() const
{
    return m_keeper->cursorPicword();
}

WText* WCursorManager::cursorText() const
{
    return m_keeper->cursorText();
}

WDrawable* WCursorManager::firstTextInputParent() const
{
    WSubdocument* s = cursorSubdocument();
    return s && s->acceptsTextInput() ? s : nullptr;
}

WCreateDetails WCursorManager::createDetails() const
{
    return m_keeper->createDetails();
}

void WCursorManager::setCreateDetails(const WCreateDetails& details)
{
    m_keeper->setCreateDetails(details);
}

void WCursorManager::handleInteractModeChange()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    if (events && events->textMode())
        m_focusLost = false;
    else
        clearCursor();
}

void WCursorManager::clearCursor()
{
    m_keeper->clearCursor();
}

void WCursorManager::recheckStyles()
{
    m_styles->recheckStyles(m_keeper->cursorPosition(), m_keeper->createDetails());
}

// The meta-object code of this class, compiled with it.
#include "moc_WCursorManager.cpp"
