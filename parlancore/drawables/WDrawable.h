#pragma once
#include <QObject>

// Base of everything visible: every drawable belongs to the drawable tree.
// This is the part of the class that creation by class name relies on; the
// drawable framework builds the rest on it.
class WDrawable : public QObject
{
    Q_OBJECT
public:
    explicit WDrawable(QObject* parent = nullptr);
    ~WDrawable() override;

    // Moves the drawable under a new parent in the drawable tree.
    virtual void reparent(QObject* parent);
};
