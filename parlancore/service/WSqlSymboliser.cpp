#include "WSqlSymboliser.h"

WSqlSymboliser::WSqlSymboliser(QObject* parent)
    : WUnavailableSymboliser(tr("Cannot symbolise from the SQL symbol tables: the SQL symboliser is not available in this version."), parent)
{
}

WSqlSymboliser::~WSqlSymboliser() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WSqlSymboliser.cpp"
