// Fuzzes the interface definition files (one container of actions as XML):
// any bytes must load into actions or be refused without crashing; a file
// that loads must save, and what it saves must load into the same actions.
#include "WFuzzDriver.h"

#include "WAction.h"
#include "WFunctionContainerWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
QString sFolder;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = sFolder + QStringLiteral("/input.xml");
    const QString saved = sFolder + QStringLiteral("/saved.xml");
    QFile::remove(saved);
    if (!writeFile(input, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
    WFunctionContainerWidget container;
    if (!container.load(input))
        return 0;
    WFuzzDriver::markAccepted();
    // What the menus and tool bars ask of a loaded container.
    for (QAction* a : container.actions()) {
        if (auto* w = qobject_cast<WAction*>(a)) {
            w->toolBarAction();
            w->menuAction();
            container.findAction(w->objectName());
        }
    }
    if (!container.save(saved))
        return 0; // a container without a named action writes nothing
    WFunctionContainerWidget again;
    if (!again.load(saved))
        fail("a saved interface file does not load", saved);
    if (again.containerName() != container.containerName())
        fail("the container's name changed", container.containerName() + QStringLiteral(" -> ") + again.containerName());
    // Plain actions are not written; the rest come back in order.
    QList<QAction*> kept;
    for (QAction* a : container.actions())
        if (qobject_cast<WAction*>(a) || a->isSeparator())
            kept << a;
    if (again.actions().size() != kept.size())
        fail("the saved file holds another number of actions",
             QString::number(kept.size()) + QStringLiteral(" -> ") + QString::number(again.actions().size()));
    for (int i = 0; i < kept.size(); ++i) {
        const QAction* a = kept.at(i);
        const QAction* b = again.actions().at(i);
        // A shortcut is compared as written: one naming no key ("Ctr0l+Q")
        // holds an unknown key, which is written and read as none.
        if (a->objectName() != b->objectName() || a->text() != b->text()
            || a->shortcut().toString(QKeySequence::PortableText) != b->shortcut().toString(QKeySequence::PortableText)
            || a->isSeparator() != b->isSeparator() || a->isCheckable() != b->isCheckable())
            fail("an action changed through a save", a->objectName());
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    sFolder = folder.path();
    // The test fixtures' interface files and those the program ships.
    QList<QByteArray> seeds;
    for (const QString& dir : {QStringLiteral(PARLANCE_SOURCE_DIR "/tests/shell/ui"),
                               QStringLiteral(PARLANCE_SOURCE_DIR "/tests/quillpage/ui")}) {
        for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly))
                seeds << file.readAll();
        }
    }
    const QList<QByteArray> dictionary = {
        "<!DOCTYPE Parlancore_ui1.0_PellixFunctionContainer>", "<PellixFunctionContainer", "</PellixFunctionContainer>",
        "<ContainerData", "</ContainerData>", " containerName=\"", " ContainerName=\"", "<action ", "</action>",
        " name=\"", " toolbar=\"y\"", " menu=\"y\"", " separator=\"y\"", " toggle=\"y\"", "<text>", "</text>",
        "<accelerator>", "</accelerator>", "<tooltip>", "<whatsthis>", "<icon>", "<file>", "</icon>", "<widget",
        "&amp;", "Ctrl+Shift+", "/>", "\""};
    return WFuzzDriver("interface", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
