#include "WHash.h"
