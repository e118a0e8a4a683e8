#include "WCmlControlElement.h"
