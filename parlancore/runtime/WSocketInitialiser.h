#pragma once
#include <QThread>

// Loads the secure-socket libraries in the background at program start, so
// that the first secure connection does not pay for it. Deletes itself once
// it has run.
class WSocketInitialiser : public QThread
{
    Q_OBJECT
public:
    explicit WSocketInitialiser(QObject* parent = nullptr);

protected:
    void run() override;
};
