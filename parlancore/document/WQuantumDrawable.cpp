/*
 * Instantiates the list element template for picwords and for graphics.
 */
#include "WQuantumDrawable.h"

#include "WGraphic.h"
#include "WPicword.h"

template class WQuantumDrawable<WPicword>;
template class WQuantumDrawable<WGraphic>;
