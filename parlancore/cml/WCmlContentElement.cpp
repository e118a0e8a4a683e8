#include "WCmlContentElement.h"
