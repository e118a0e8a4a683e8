// Fuzzes the "doc.xml" of the word processor's files, read the two ways the
// program reads it: opened as an environment (the loader behind File >
// Open, which also takes an unpacked "doc.xml" and older environment
// files), and opened as a document into a window (the same text inside an
// archive). Any text must open or be refused with a reason, without
// crashing; what opened must save, and what it saved must open again.
#include "WFuzzDriver.h"
#include "WZipFixture.h"

#include "WBorderLayout.h"
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WEnvironmentXmlSerializer.h"
#include "WFrame.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WLegacyEnvironmentLoader.h"
#include "WServiceRegistry.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WSubdocument.h"
#include "WTray.h"
#include "WTrayButton.h"
#include "WZipper.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// Scratch folder shared by the two open paths, the seed maker and main, which sets it before any
// of them runs. Each input text is tried bare by openAsEnvironment and zipped by openAsDocument;
// both load it, save what opened and load the saved file again. A step that breaks this round trip
// ends in abort, so the run stops on the input that caused it. The same file names are used again
// for each input, so two inputs must not run at once in one process.
QString sFolder;

// Undo steps go on a stack of their own; design mode, as the designer
// opens environments.
class FuzzServices : public WDrawableServices
{
public:
    // Registered for exactly the lifetime of the object. The destructor withdraws it before the
    // stack member is destroyed, so nobody can look up a service whose stack has gone.
    FuzzServices() { WServiceRegistry::provide<WDrawableServices>(this); }
    ~FuzzServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    void action(QUndoCommand* command) override
    {
        // QUndoStack::push takes ownership of the command and runs its redo at once, so an action
        // takes effect here as well as being recorded. A null command is skipped, since push would
        // dereference it.
        if (command)
            stack.push(command);
    }
    bool designMode() const override { return true; }
    bool hasWorkspace() const override { return true; }
    QUndoStack stack;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Truncating keeps the tail of a longer earlier input out of this one. A short write counts as
    // failure, while an empty input passes, as 0 bytes written equals size 0. The file closes on
    // return, before a loader opens it.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Aborts rather than returning an error. Being noreturn, it lets callers use the environment right
// after their null check.
[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

void openAsEnvironment(const QByteArray& text)
{
    const QString path = sFolder + QStringLiteral("/in/doc.xml");
    const QString saved = sFolder + QStringLiteral("/out/saved.env");
    if (!writeFile(path, text))
        std::abort();
    // Without this, a save that reported success but wrote nothing would go unnoticed: the file
    // left by the previous input would be reopened instead.
    QFile::remove(saved);
    WLegacyEnvironmentLoader loader(path);
    QStringList errors;
    std::unique_ptr<WEnvironment> environment(loader.loadData(errors));
    if (!environment) {
        // Refusal is a valid outcome, but only if the loader put at least one message in the list.
        if (errors.isEmpty())
            fail("a file was refused without a reason", path);
        return;
    }
    WFuzzDriver::markAccepted();
    WEnvironmentFiles files;
    QString error;
    // The text itself decides which kind of environment came out of the loader, so the saver is
    // picked from the result. The target name is the same for both kinds.
    const bool written = environment->isDocumentOnly()
                             ? files.saveDocument(environment.get(), saved, QStringLiteral("Quillpage"), error)
                             : files.saveEnvironment(environment.get(), saved, QStringLiteral("Quillpage"), error);
    if (!written)
        fail("an opened environment does not save", error);
    WLegacyEnvironmentLoader again(saved);
    // The first load may have left messages although it succeeded; cleared, the list holds only
    // what the second load says.
    errors.clear();
    std::unique_ptr<WEnvironment> reopened(again.loadData(errors));
    if (!reopened)
        fail("an environment saved from an opened one does not open", errors.join(QLatin1Char('\n')));
}

void openAsDocument(const QByteArray& text)
{
    const QString path = sFolder + QStringLiteral("/in/document.qpd");
    const QString saved = sFolder + QStringLiteral("/out/saved.qpd");
    // The document loader is given an archive, so the raw text becomes its doc.xml entry. Failing
    // to write it is a fault of the set-up, not a refusal, hence the abort.
    if (!writeFile(path, WZipFixture::archive({{"doc.xml", text}})))
        std::abort();
    QFile::remove(saved);
    WEnvironmentFiles files;
    QString error;
    WEnvironment window(true);
    if (!files.loadDocument(&window, path, error))
        return;
    WFuzzDriver::markAccepted();
    if (!files.saveDocument(&window, saved, QStringLiteral("Quillpage"), error))
        fail("an opened document does not save", error);
    // A fresh window, so nothing the first load left behind can help the second one succeed.
    WEnvironment other(true);
    if (!files.loadDocument(&other, saved, error))
        fail("a document saved from an opened one does not open", error);
}

// Seeds: an environment with text, two stages, a stack of grids, a tray
// with a button and a frame; and the document of it alone.
QList<QByteArray> seeds()
{
    const QString unpacked = sFolder + QStringLiteral("/seed");
    QList<QByteArray> result;
    for (bool documentOnly : {false, true}) {
        auto e = std::make_unique<WEnvironment>(documentOnly);
        e->resize(1000, 700);
        e->show();
        // Delivers the events queued by show and resize before any content is added.
        QCoreApplication::processEvents();
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(e.get());
        WCml document;
        // Each text becomes one paragraph holding one sentence, with one map per word: "the cat
        // sat" gives three maps, and the document ends up with two paragraphs.
        for (const QString& text : {QStringLiteral("the cat sat"), QStringLiteral("on the mat")}) {
            WCmlCS sentence;
            for (const QString& word : text.split(QLatin1Char(' '))) {
                auto* map = new WCmlCMap;
                map->setText(word);
                sentence.elements().append(map);
            }
            WCmlCP paragraph;
            paragraph.sentences().append(sentence);
            // The paragraph is a local of this loop, so the body is given a heap copy.
            document.body().elements().append(new WCmlCP(paragraph));
        }
        if (body) {
            // The store is filled first, because the sync that follows takes the text from it.
            body->cmlStore()->setCml(document);
            body->syncWithStore();
        }
        if (!documentOnly) {
            WStage* south = e->addStageWidget(WBorderLayout::South);
            auto* stack = new WDrawableStack(south->stageFrame());
            stack->setGeometry(QRect(100, 10, 300, 80));
            south->stageFrame()->addChildContainer(stack);
            WGridCell templateCell(QRect(0, 0, 50, 50), nullptr, true);
            auto* grid = new WGrid(nullptr, 3, 2, 50, 50, &templateCell);
            grid->setDisplayName(QStringLiteral("food"));
            stack->addDrawable(grid);
            // Refers to the grid by its id, so the seed also holds a reference from the
            // environment to one of its own drawables.
            e->setHomeStackableId(grid->stackableId().uuid());
            WStageFrame* west = e->addStageWidget(WBorderLayout::West)->stageFrame();
            auto* trays = new WDrawableStack(west);
            trays->setGeometry(QRect(10, 100, 150, 200));
            west->addChildContainer(trays);
            auto* tray = new WTray(nullptr);
            tray->setDisplayName(QStringLiteral("tools"));
            trays->addDrawable(tray);
            auto* button = new WTrayButton(nullptr);
            button->setGeometry(QRect(10, 10, 60, 60));
            tray->addChildContainer(button);
            auto* frame = new WFrame(west);
            frame->setGeometry(QRect(10, 10, 150, 120));
            west->addChildContainer(frame);
            e->setDisplaySymbolChooserOnRun(true);
        }
        const QString archive = sFolder + QStringLiteral("/seed.env");
        WEnvironmentFiles files;
        QString error;
        const bool saved = documentOnly ? files.saveDocument(e.get(), archive, QStringLiteral("Quillpage"), error)
                                        : files.saveEnvironment(e.get(), archive, QStringLiteral("Quillpage"), error);
        // Both rounds unpack into this folder; emptied first, it cannot offer the first round's
        // doc.xml as the second round's seed.
        QDir(unpacked).removeRecursively();
        if (!saved || !WZipper::unzip(archive, unpacked)) {
            std::fprintf(stderr, "fuzz environment: a seed was not made: %s\n", qPrintable(error));
            // A seed that fails is only reported; fuzzing goes on with the others.
            continue;
        }
        QFile f(unpacked + QStringLiteral("/doc.xml"));
        // The bare XML is kept, not the archive, because the fuzzed input is the text and
        // openAsDocument does its own zipping.
        if (f.open(QIODevice::ReadOnly))
            result << f.readAll();
    }
    return result;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    // Declared before both calls, so it outlives every environment they create, and each input
    // starts with an empty undo stack.
    FuzzServices services;
    openAsEnvironment(text);
    openAsDocument(text);
    return 0;
}

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, which reads the variable. A platform chosen by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's, nor of the machine's shared folders, is touched.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir shared;
    if (qEnvironmentVariableIsEmpty("PARLANCE_SHARED_ROOT"))
        qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(shared.path()));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillpage"));
    QTemporaryDir folder;
    sFolder = folder.path();
    // Opening a file for writing does not create its folder, so these must exist before the first
    // write.
    for (const char* sub : {"in", "out", "unpack", "topic"})
        QDir().mkpath(sFolder + QLatin1Char('/') + QLatin1String(sub));
    WDocumentXmlSerializer::setTemporaryBase(sFolder + QStringLiteral("/unpack"));
    WEnvironmentXmlSerializer::setTopicWordlistFolder(sFolder + QStringLiteral("/topic"));
    // Answers no at once, so a merge question cannot hold up an unattended run.
    WEnvironmentXmlSerializer::setMergeQuestion([](const QString&) { return false; });
    QList<QByteArray> seedTexts;
    {
        // The seed maker needs services too; this scope withdraws them before the driver starts,
        // as each input provides its own.
        FuzzServices services;
        seedTexts = seeds();
    }
    // Fragments for mutations to splice in: element and attribute names of the format, and numbers
    // at the edges, such as -1 and the largest 32-bit signed integer.
    const QList<QByteArray> dictionary = {
        "<!DOCTYPE quillpage_pellixenvironment>", "<!DOCTYPE quillpage_pellixdocument>", "<StageData", "</StageData>",
        "<InterfaceData", "<AccessibilityData", "<StageLayout", "<TextBody>", "</TextBody>", "<DocData", "<paraData",
        "<regionData", "<WordlistData", "<cml>", "<cp>", "<cs>", "<cmap>", " BorderPosition=\"", "<WGrid", "<WGridCell",
        "<WTray", "<WTrayButton", "<WFrame", "<WGraphic", "<WDrawableStack", "<Geometry", "<BinaryFile>", "BIN00000",
        "{00000000-0000-0000-0000-000000000000}", "&amp;", "/>", "\"", "-1", "2147483647"};
    return WFuzzDriver("environment", LLVMFuzzerTestOneInput, seedTexts, dictionary).run(argc, argv);
}
