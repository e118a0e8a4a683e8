#include "WUuidGenerator.h"

QUuid WUuidGenerator::generateUuid()
{
    return QUuid::createUuid();
}
