#include "WQuantumDrawableList.h"

#include "WGraphic.h"
#include "WPicword.h"

// The two kinds a paragraph keeps.
template class WQuantumDrawableList<WPicword>;
template class WQuantumDrawableList<WGraphic>;
