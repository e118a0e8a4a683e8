/*
 * Finds the factory through the service registry and supplies defaults for symbol replacement, so
 * an implementation without that feature need not override them.
 */
#include "WDropCommandFactory.h"

#include "WServiceRegistry.h"

WDropCommandFactory::~WDropCommandFactory() = default;

WDropCommandFactory* WDropCommandFactory::current() { return WServiceRegistry::get<WDropCommandFactory>(); }

QUndoCommand* WDropCommandFactory::replaceSymbol(const WCursorPosition&, const QString&) { return nullptr; }

bool WDropCommandFactory::canReplaceSymbols() const { return false; }

void WDropCommandFactory::resymboliseWord(WParagraph*, const QString&) {}
