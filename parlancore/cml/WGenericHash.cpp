#include "WGenericHash.h"
