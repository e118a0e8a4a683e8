// Saves a document over and over into the file named on the command line,
// each save under a new title, until it is killed. Tests kill it at random
// moments and check the file left behind.
#include "WArchiveFixture.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawable.h"

#include <QGuiApplication>
#include <QFileInfo>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int round = atoi(argv[2]);
    std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(4, 10, round));
    WDocumentXmlSerializer::setTemporaryBase(QFileInfo(path).absolutePath());
    for (int i = 0;; ++i) {
        WDocumentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        s.addDocument(*document, QStringLiteral("round %1 save %2").arg(round).arg(i), QString());
        if (!s.saveFile(path))
            return 1;
        std::printf("saved %d\n", i);
        std::fflush(stdout);
    }
}
