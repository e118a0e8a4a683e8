#pragma once


// Whether a custom interface's documents mark spelling errors.
class WSpellDetails
{
public:
    bool showSpellErrors = false;
};
