// The fixture's classes are all in its header; their meta-object code is
// compiled here, with the sources, rather than alone.
#include "WShellTestFixture.h"

#include "moc_WShellTestFixture.cpp"
