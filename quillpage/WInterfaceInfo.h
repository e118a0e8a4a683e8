#pragma once
// The word processor's name for a custom interface description, used in
// the signals through which the launcher hands a choice to the main window.
class WCustomInterfaceInfo;
using WInterfaceInfo = WCustomInterfaceInfo;
