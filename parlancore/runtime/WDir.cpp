#include "WDir.h"

#include <QMetaEnum>

namespace {
QMetaEnum directoryEnum()
{
    const QMetaObject& mo = WDir::staticMetaObject;
    return mo.enumerator(mo.indexOfEnumerator("DirectoryIdentifier"));
}
}

WDir::WDir() = default;
WDir::~WDir() = default;

QString WDir::stringFromDirectoryIdentifier(DirectoryIdentifier id)
{
    return QString::fromLatin1(directoryEnum().valueToKey(id));
}

WDir::DirectoryIdentifier WDir::directoryIdentifierFromString(const QString& name)
{
    // QMetaEnum::keyToValue accepts both "Name" and "WDir::Name".
    const QByteArray key = name.toLatin1();
    return static_cast<DirectoryIdentifier>(directoryEnum().keyToValue(key.constData()));
}

// The meta-object code of this class, compiled with it.
#include "moc_WDir.cpp"
