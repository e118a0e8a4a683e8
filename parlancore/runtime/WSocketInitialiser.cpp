#include "WSocketInitialiser.h"

#include <QSslSocket>

WSocketInitialiser::WSocketInitialiser(QObject* parent)
    : QThread(parent)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void WSocketInitialiser::run()
{
    // Asking is enough: the answer is irrelevant, loading the backend is the point.
    (void)QSslSocket::supportsSsl();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSocketInitialiser.cpp"
