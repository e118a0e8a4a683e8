// The class is all in its header; its meta-object code is compiled here,
// with the sources, rather than alone.
#include "WAbstractResourceData.h"

#include "moc_WAbstractResourceData.cpp"
