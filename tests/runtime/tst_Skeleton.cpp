/*
 * Checks that the core library links and that its version function returns exactly 0.1.0.
 */
#include "WTestRegistry.h"
#include <QTest>

extern "C" const char* parlancoreVersion();

class tst_Skeleton : public QObject
{
    Q_OBJECT
private slots:
    void libraryLoads() { QCOMPARE(QString::fromLatin1(parlancoreVersion()), QStringLiteral("0.1.0")); }
};

PARLANCE_TEST(tst_Skeleton)
#include "tst_Skeleton.moc"
