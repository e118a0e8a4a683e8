#include "WCmlBodyElement.h"
