#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class WAbstractQuantumDrawableList;

// One group of coupled quantum lists; it lives as long as it has members.
class WAQDLList : public QObject
{
    Q_OBJECT
public:
    WAQDLList();
    ~WAQDLList() override;

    QList<QPointer<WAbstractQuantumDrawableList>> lists;
};
