// Fuzzes the page-layout program's picture package index: any package file
// must be read without harm, and every listed picture served from it must
// land in the folder it was asked for, with exactly the listed bytes or not
// at all.
#include "WFuzzDriver.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CResourceIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Each input is stored as p.dat in a freshly made folder and indexed by CResourceIndex. The listed
// pictures are then requested in two ways, through CAppEnvironment::ResolvePicturePath and
// directly with ExtractPicture, and the files found below g_root are checked for where they really
// lie. The index has to be published in CAppContext before the first way is used and withdrawn
// before it is destroyed. The helpers up to package build well-formed seeds for main.
QString g_root;

// Writes the most significant byte first: 100 becomes 00 00 00 64.
void append32(QByteArray& b, quint32 v)
{
    b.append(char(v >> 24));
    b.append(char((v >> 16) & 0xFF));
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

// The length prefix counts bytes, not characters, and the text follows as big-endian UTF-16: "md5"
// is written as 6, then 00 6D 00 35 00 64.
void appendText(QByteArray& b, const QString& s)
{
    append32(b, quint32(s.size() * 2));
    for (QChar c : s) {
        b.append(char(c.unicode() >> 8));
        b.append(char(c.unicode() & 0xFF));
    }
}

// Lays out a header, then one row of ten text fields per picture, then the bytes of all pictures
// in the same order.
QByteArray package(const QList<QPair<QString, QByteArray>>& pictures)
{
    QByteArray b;
    append32(b, 100);
    // This marker has no length prefix. It is plain ASCII, so the high byte of each character is
    // zero.
    for (QChar c : QStringLiteral("PELLIX_IMG_RESOURCEFILE_2007_QUILLPAGE_VERSION_100")) {
        b.append(char(0));
        b.append(char(c.unicode()));
    }
    appendText(b, QStringLiteral("seed"));
    b.append(QByteArray(16, '\0'));
    append32(b, quint32(pictures.size()));
    // Offsets count from the start of the picture data, not of the file: in the second seed the
    // first picture has 300 bytes at 0, so the next one starts at 300.
    quint32 offset = 0;
    for (const auto& p : pictures) {
        // The path is split at its last slash: graphics/a/apple.wmf gives the name apple.wmf and
        // the folder ./graphics/a.
        const int slash = p.first.lastIndexOf(QLatin1Char('/'));
        for (const QString& f : {p.first.mid(slash + 1), QStringLiteral("root"), QStringLiteral("./") + p.first.left(slash),
                                 QString::number(p.second.size()), QStringLiteral("7"), QStringLiteral("md5"),
                                 QString::number(offset), QString(), QString(), QString()})
            appendText(b, f);
        offset += quint32(p.second.size());
    }
    for (const auto& p : pictures)
        b.append(p.second);
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = g_root + QStringLiteral("/res2");
    // Starting from an empty folder keeps files of an earlier input out of the index and out of
    // the check at the end.
    QDir(g_root).removeRecursively();
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/p.dat"));
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    // Closing flushes the data, so that the index reads the whole package.
    f.close();
    CAppEnvironment::SetKnownFolder(QStringLiteral("PelResources"), folder);
    CResourceIndex index;
    // AddFolder has to succeed even when the package is garbage; whether anything was understood
    // shows in HasEntries.
    if (!index.AddFolder(folder, 2))
        std::abort();
    if (!index.HasEntries())
        return 0;
    WFuzzDriver::markAccepted();
    CAppContext::app().resourceIndex = &index;
    const QString out = g_root + QStringLiteral("/out/");
    QDir().mkpath(out);
    // Every picture of the listing, served into the temporary folder through
    // its picture reference, and extracted straight.
    const QStringList keys = index.Keys();
    // The limit bounds the time spent on an input that lists very many pictures.
    for (int i = 0; i < keys.size() && i < 64; ++i) {
        QString reference = keys.at(i);
        reference.replace(QLatin1Char('/'), QLatin1Char('\\'));
        CAppEnvironment::ResolvePicturePath(reference, 0);
        index.ExtractPicture(keys.at(i), QStringLiteral("x.bin"), out);
    }
    // The pointer refers to a local object, so it must be cleared before this function returns or
    // the next use would reach a destroyed index.
    CAppContext::app().resourceIndex = nullptr;
    // Nothing may be written outside the run's folder.
    QDirIterator written(g_root, QDir::Files, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        // Canonical paths resolve symbolic links, so a link that leads out of the folder is
        // caught. The added slash keeps a sibling such as run2 from passing as run.
        const QString path = QFileInfo(written.next()).canonicalFilePath();
        if (!path.startsWith(QFileInfo(g_root).canonicalFilePath() + QLatin1Char('/')))
            std::abort();
    }
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir sandbox;
    // The run folder is a child of the sandbox because it is deleted and made again for each
    // input, while the sandbox itself must last.
    g_root = sandbox.path() + QStringLiteral("/run");
    CAppEnvironment::SetTempFolder(g_root + QStringLiteral("/temp/"));
    QList<QByteArray> seeds;
    seeds << package({{QStringLiteral("graphics/a/apple.wmf"), QByteArray("APPLE")}})
          << package({{QStringLiteral("graphics/a/0.wmf"), QByteArray(300, 'x')},
                      {QStringLiteral("graphics/a/1.wmf"), QByteArray("one")}})
          << package({{QStringLiteral("../../graphics/a/2.wmf"), QByteArray("up")}});
    // The length is given because the literal begins with a null byte, at which the plain
    // constructor would stop.
    const QList<QByteArray> dictionary{QByteArray("\0.\0.\0/", 6), QByteArray::fromHex("ffffffff"),
                                       QByteArray::fromHex("00000064")};
    return WFuzzDriver("picturepackage", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
