#include "WFastEnvironmentCopy.h"

#include "WLocalWordlistStore.h"

WFastEnvironmentCopy::WFastEnvironmentCopy(const WEnvironment& source, bool documentOnly)
    : WEnvironment(source.isDocumentOnly(), nullptr)
{
    setGraphicBrowserSavedPath(source.graphicBrowserSavedPath());
    setDisplaySymbolChooserOnRun(source.displaySymbolChooserOnRun());
    setDisplayGraphicBrowserOnRun(source.displayGraphicBrowserOnRun());
    copyWidgets(source, documentOnly);
    setHomeStackableId(source.homeStackableId());
    copyWordlistStore(source);
}

WFastEnvironmentCopy::~WFastEnvironmentCopy() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WFastEnvironmentCopy.cpp"
