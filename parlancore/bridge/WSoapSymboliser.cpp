#include "WSoapSymboliser.h"

WSoapSymboliser::WSoapSymboliser(QObject* parent)
    : WUnavailableSymboliser(tr("Cannot symbolise through the web service: the web service client is not available in this version."), parent)
{
}

WSoapSymboliser::~WSoapSymboliser() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WSoapSymboliser.cpp"
