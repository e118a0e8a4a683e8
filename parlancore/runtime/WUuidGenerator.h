#pragma once
#include <QUuid>

// The library's one source of new identifiers (application registrations,
// drawables, stacks, CML nodes, wordlists, lock files ...).
class WUuidGenerator
{
public:
    // A new random uuid; safe to call from any thread.
    static QUuid generateUuid();

private:
    WUuidGenerator() = delete;
};
