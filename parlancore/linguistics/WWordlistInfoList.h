#pragma once

#include <QDataStream>
#include <QList>
#include <QMetaType>

#include "WWordlistInfo.h"

// The descriptions returned by a wordlist enumeration; carried by queued
// signals under its own type name.
class WWordlistInfoList : public QList<WWordlistInfo>
{
public:
    WWordlistInfoList();
    WWordlistInfoList(const QList<WWordlistInfo>& other);
    WWordlistInfoList(const WWordlistInfoList& other);
    virtual ~WWordlistInfoList();
    virtual WWordlistInfoList& operator=(const WWordlistInfoList& other);
};

QDataStream& operator<<(QDataStream& stream, const WWordlistInfoList& list);
QDataStream& operator>>(QDataStream& stream, WWordlistInfoList& list);

Q_DECLARE_METATYPE(WWordlistInfoList)
