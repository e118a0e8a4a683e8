#pragma once

#include "XeldaException.h"

namespace Xelda {

// A data file of the kit (a dictionary) cannot be read.
class FileError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace Xelda
