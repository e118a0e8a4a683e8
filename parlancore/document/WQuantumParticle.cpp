/*
 * Instantiates the shared particle template for picwords and graphics.
 */
#include "WQuantumParticle.h"

#include "WGraphic.h"
#include "WPicword.h"

template class WQuantumParticle<WPicword>;
template class WQuantumParticle<WGraphic>;
