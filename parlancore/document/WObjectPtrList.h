#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

// The elements of a quantum list: guarded pointers in order.
class WObjectPtrList : public QObject
{
    Q_OBJECT
public:
    WObjectPtrList();
    ~WObjectPtrList() override;

    QList<QPointer<QObject>> items;
};
