/*
 * Converts between file identifiers and their enumerator names through Qt's meta-object data, so
 * the names follow the enumeration without a table of their own.
 */
#include "WFile.h"

#include <QMetaEnum>

namespace {
QMetaEnum fileEnum()
{
    const QMetaObject& mo = WFile::staticMetaObject;
    return mo.enumerator(mo.indexOfEnumerator("FileIdentifier"));
}
}

WFile::WFile() = default;
WFile::~WFile() = default;

QString WFile::stringFromFileIdentifier(FileIdentifier id)
{
    // A number without an enumerator has no key, which gives a null string.
    return QString::fromLatin1(fileEnum().valueToKey(id));
}

WFile::FileIdentifier WFile::fileIdentifierFromString(const QString& name)
{
    const QByteArray key = name.toLatin1();
    // keyToValue() gives -1 for an unknown name, so the result can lie outside the enumerators.
    return static_cast<FileIdentifier>(fileEnum().keyToValue(key.constData()));
}

// The meta-object code of this class, compiled with it.
#include "moc_WFile.cpp"
