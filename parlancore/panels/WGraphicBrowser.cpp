/*
 * Holds the picture browser's insert mode, item size and start folder, and hosts the body widget.
 * Mode and size start from the program settings; the setDefault functions write those settings
 * without touching an open browser, while the plain setters change this browser and emit a signal.
 * A picked picture goes out through sendGraphic to the clipboard manager, if there was one at
 * construction.
 */
#include "WGraphicBrowser.h"

#include "WClipboardManager.h"
#include "WGraphicBrowserBody.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QVariant>

namespace {

const QString browserGroup = QStringLiteral("/defaults/graphicBrowser/");

int readSetting(const char* key, int fallback)
{
    // Without program settings, or when the stored value is not a number, the caller gets the
    // fallback.
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return fallback;
    bool ok = false;
    const int value = parlancore::pcl->settings().readValue(browserGroup + QLatin1String(key)).toInt(&ok);
    return ok ? value : fallback;
}

void writeSetting(const char* key, int value)
{
    if (parlancore::pcl && parlancore::pcl->hasSettings())
        parlancore::pcl->settings().writeLocalValue(browserGroup + QLatin1String(key), QString::number(value));
}

} // namespace

WGraphicBrowser::WGraphicBrowser(QWidget* parent)
    : WInterfaceWidget(parent)
    , m_insertGrMode(defaultInsertGrMode())
    , m_itemDisplaySize(defaultItemDisplaySize())
{
    setTabName(tr("Graphics"));
    // A picture the user picks goes into the current environment as a
    // picture that follows the pointer until it is placed.
    if (WClipboardManager* clipboard = WClipboardManager::mgr())
        connect(this, &WGraphicBrowser::sendGraphic, clipboard,
                qOverload<QString, bool>(&WClipboardManager::insertGraphic));
    makeBody();
    setAutoFillBackground(true);
}

WGraphicBrowser::~WGraphicBrowser()
{
    // The body stops its workers before the delegate they fill goes.
    delete m_body.data();
}

void WGraphicBrowser::makeBody()
{
    m_body = new WGraphicBrowserBody(this);
    m_body->createControls();
    setWidget(m_body);
}

// defaultItemDisplaySize() casts the stored number without a range check, so a value outside the
// enumeration can arrive here; it gets 0.05, as Normal does.
double WGraphicBrowser::itemBaseSize(int size)
{
    switch (size) {
    case Tiny:
        return 0.025;
    case Small:
        return 0.0375;
    case Large:
        return 0.0625;
    case ExtraLarge:
        return 0.1125;
    default:
        return 0.05;
    }
}

WGraphicBrowser::ItemDisplaySize WGraphicBrowser::defaultItemDisplaySize()
{
    return ItemDisplaySize(readSetting("defaultItemDisplaySize", Normal));
}

void WGraphicBrowser::setDefaultItemDisplaySize(ItemDisplaySize size)
{
    writeSetting("defaultItemDisplaySize", size);
}

WGraphicBrowser::InsertGrMode WGraphicBrowser::defaultInsertGrMode()
{
    // Only 0 selects DropOnSymbol; each other number gives DropInParagraph, so an unexpected
    // setting cannot become an unknown mode.
    return readSetting("startupInsertGrMode", DropInParagraph) == 0 ? DropOnSymbol : DropInParagraph;
}

void WGraphicBrowser::setDefaultInsertGrMode(InsertGrMode mode)
{
    writeSetting("startupInsertGrMode", mode);
}

void WGraphicBrowser::refreshStartDirectory(const QString& folder)
{
    // Stored first, and also when there is no body, so the new folder is in place before the body
    // is told to show it.
    m_startDirectory = folder;
    if (m_body)
        m_body->showStartFolder();
}

QString WGraphicBrowser::currentBrowserDir() const
{
    return m_body ? m_body->currentFolder() : QString();
}

void WGraphicBrowser::setInsertGrMode(WGraphicBrowser::InsertGrMode mode)
{
    m_insertGrMode = mode;
    emit insertGrModeChanged(mode);
}

void WGraphicBrowser::setItemDisplaySize(ItemDisplaySize size)
{
    m_itemDisplaySize = size;
    emit itemDisplaySizeChanged(size);
}

// Takes ownership of the item: it must come from new, and the sender must not use it after the
// call. Its string is sent on as the picture's path; a null item is ignored.
void WGraphicBrowser::processItemSelection(QVariant* item)
{
    if (!item)
        return;
    emit sendGraphic(item->toString(), m_insertGrMode == DropOnSymbol);
    delete item;
}

WGraphicBrowserBody* WGraphicBrowser::body() const
{
    return m_body.data();
}

#include "moc_WGraphicBrowser.cpp"
