#include "WIconProvider.h"

WIconProvider::WIconProvider(QObject* parent)
    : QObject(parent)
{
}

WIconProvider::~WIconProvider() = default;
