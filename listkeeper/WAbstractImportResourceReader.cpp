// The class is all in its header; its meta-object code is compiled here,
// with the sources, rather than alone.
#include "WAbstractImportResourceReader.h"

#include "moc_WAbstractImportResourceReader.cpp"
