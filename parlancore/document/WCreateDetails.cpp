/*
 * Holds the one shared set of details, made on first use.
 */
#include "WCreateDetails.h"

WCreateDetails& WCreateDetails::current()
{
    static WCreateDetails details;
    return details;
}
