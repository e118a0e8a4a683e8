#include "WSleeper.h"

void WSleeper::sleep(unsigned long seconds)
{
    QThread::sleep(seconds);
}

void WSleeper::msleep(unsigned long milliseconds)
{
    QThread::msleep(milliseconds);
}

void WSleeper::usleep(unsigned long microseconds)
{
    QThread::usleep(microseconds);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSleeper.cpp"
