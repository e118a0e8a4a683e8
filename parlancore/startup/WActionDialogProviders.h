#pragma once

// Provides the dialogs of the panels layer that user actions open by name
// (see WActionDialogs), for the program's lifetime.
class WActionDialogProviders
{
public:
    static void provideAll();
    static void withdrawAll();
};
