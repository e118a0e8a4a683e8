#pragma once
// Small file helpers the support programs' tests share.
#include <QByteArray>
#include <QFile>
#include <QString>

inline bool writeToolFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readToolFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
