#include "WSpeller.h"

WSpeller::WSpeller(QObject* parent)
    : QObject(parent)
{
}

WSpeller::~WSpeller() = default;
