// The other process of the disk-based wordlist store's tests.
//
//   parlance-wordlistwriter rewrite TOPICFOLDER ID
//       overwrites the wordlist ID of the Topic folder again and again,
//       alternately with 300 entries "a..." and 700 entries "b...", and
//       prints "writing" once it has started; it is meant to be killed.
//   parlance-wordlistwriter insert TOPICFOLDER ID PREFIX COUNT
//       inserts COUNT entries PREFIX0... one at a time, then prints "done".
#include "WDiskBasedWordlistStore.h"
#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"

#include <QCoreApplication>
#include <QUuid>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    WDiskBasedWordlistStore store;
    store.setDirectoryForContext(WWordlistInfo::Topic, args.at(2));
    const QUuid id = QUuid::fromString(args.at(3));
    WSymboliserCredentials credentials;
    QString error;
    WWordlistInfoList all;
    if (!store.enumerateWordlists(credentials, all, error))
        return 3;
    if (args.at(1) == QLatin1String("rewrite")) {
        QList<WWordlistEntry> a, b;
        for (int i = 0; i < 300; ++i) {
            WWordlistEntry e;
            e.setWord(QStringLiteral("a%1").arg(i));
            e.setConceptcode(QString(200, QLatin1Char('a')));
            a << e;
        }
        for (int i = 0; i < 700; ++i) {
            WWordlistEntry e;
            e.setWord(QStringLiteral("b%1").arg(i));
            e.setConceptcode(QString(200, QLatin1Char('b')));
            b << e;
        }
        std::printf("writing\n");
        std::fflush(stdout);
        for (int round = 0;; ++round) {
            if (!store.overwriteWordlist(credentials, id, round % 2 ? a : b, error)) {
                std::printf("failed %s\n", qPrintable(error));
                return 1;
            }
        }
    }
    if (args.at(1) == QLatin1String("insert") && args.size() >= 6) {
        const int count = args.at(5).toInt();
        for (int i = 0; i < count; ++i) {
            WWordlistEntry e;
            e.setWord(args.at(4) + QString::number(i));
            if (!store.insertWordlistEntry(credentials, id, e, error)) {
                std::printf("failed %s\n", qPrintable(error));
                return 1;
            }
        }
        std::printf("done\n");
        return 0;
    }
    return 2;
}
