/*
 * Keeps one process-wide pointer to the installed assembly in an atomic; a later install()
 * replaces the earlier one.
 */
#include "WApplicationAssembly.h"

#include <atomic>

namespace {
std::atomic<WApplicationAssembly*> s_installed { nullptr };
}

WApplicationAssembly::~WApplicationAssembly() = default;

WApplicationAssembly* WApplicationAssembly::installed()
{
    return s_installed.load();
}

void WApplicationAssembly::install(WApplicationAssembly* assembly)
{
    s_installed.store(assembly);
}
