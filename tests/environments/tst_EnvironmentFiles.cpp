#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WPage.h"
#include "WDirectoryProvider.h"
#include "WAbstractSubdocument.h"
#include "WFrame.h"
#include "WGraphic.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WWordlistEntry.h"
#include "WCmlCC.h"
#include "WDrawableStack.h"
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WEnvironmentWindow.h"
#include "WSubdocument.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"
#include "WCmdReplaceSymbol.h"
#include "WCursorPosition.h"
#include "WUserGraphic.h"
#include "WWordlistGraphicAttachment.h"
#include "WXmlSerializer.h"
#include "WGUIListKeeper.h"
#include "WSymbolPictureSource.h"
#include <QScopeGuard>
#include <QUndoStack>
#include "WDocumentSynchroniser.h"
#include "WUnstableDocumentGuard.h"
#include "WEnvironmentSerializerThread.h"
#include "WEnvironmentXmlSerializer.h"
#include "WFastEnvironmentCopy.h"
#include "WLocalWordlistStore.h"
#include "WLegacyEnvironmentLoader.h"
#include "WStage.h"
#include "WUnavailableWordlistStore.h"
#include "WStageFrame.h"
#include "WTray.h"
#include "WTrayButton.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// An environment with stages at the bottom and on the left, a grid on the
// bottom one, and the panel preferences set.
std::unique_ptr<WEnvironment> twoStageEnvironment()
{
    auto e = std::make_unique<WEnvironment>(false);
    e->resize(1000, 700);
    e->show();
    QCoreApplication::processEvents();
    WStage* south = e->addStageWidget(WBorderLayout::South);
    e->addStageWidget(WBorderLayout::West);
    auto* stack = new WDrawableStack(south->stageFrame());
    stack->setGeometry(QRect(100, 10, 300, 80));
    south->stageFrame()->addChildContainer(stack);
    auto* grid = new WTestStackable(nullptr);
    grid->setDisplayName(QStringLiteral("food"));
    stack->addDrawable(grid);
    e->setDisplaySymbolChooserOnRun(true);
    e->setDisplayGraphicBrowserOnRun(false);
    return e;
}

// The file of an environment as the word processor saves it; `title`
// makes the document type, `stages` whether the stage sections are there,
// `document` whether the drawables are.
bool saveEnvironmentAs(WEnvironment& e, const QString& path, const QString& title, bool stages = true,
                     bool document = true)
{
    WEnvironmentXmlSerializer out;
    out.beginSave(title, QString());
    if (document)
        e.saveDocument(out);
    e.saveWordlistData(out, {}, true);
    if (stages)
        e.saveStages(out);
    out.restoreCustomWordlistUuids(e.wordlistStore().evanescentWordlistId());
    return out.saveFile(path);
}

// The number of top-level elements of each name in a saved file.
QHash<QString, int> topLevelSections(const QString& path)
{
    QHash<QString, int> count;
    WEnvironmentXmlSerializer in;
    // Every section in the DOM, the text too.
    in.setSectionsKeptAsXml({});
    in.setElementsKeptAsXml({});
    QString title, version;
    if (!in.beginLoad(path, title, version))
        return count;
    for (QDomElement c = in.rootNode().firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        ++count[c.tagName()];
    return count;
}

// The words of a saved file's text as its desktop's text region holds them
// ("cmlData" with the words and their formatting), "" when the desktop has
// no such region; "older section" when the file keeps its text in the
// section beside the desktop that earlier builds wrote.
QString savedWords(const QString& path)
{
    WEnvironmentXmlSerializer in;
    in.setSectionsKeptAsXml({});
    in.setElementsKeptAsXml({});
    QString title, version;
    if (!in.beginLoad(path, title, version))
        return QStringLiteral("not read");
    if (!in.rootNode().firstChildElement(QStringLiteral("TextBody")).isNull())
        return QStringLiteral("older section");
    const QDomElement desktop = in.rootNode().firstChildElement(QStringLiteral("DocData")).firstChildElement(
        QStringLiteral("Drawable"));
    if (desktop.attribute(QStringLiteral("type")) != QLatin1String("WDesktop"))
        return QStringLiteral("no desktop");
    QStringList words;
    int regions = 0;
    for (QDomElement d = desktop.firstChildElement(QStringLiteral("Drawable")); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("Drawable"))) {
        if (d.attribute(QStringLiteral("type")) != QLatin1String("WSubdocument"))
            return QStringLiteral("a %1 on the desktop").arg(d.attribute(QStringLiteral("type")));
        ++regions;
        const QDomElement cml = d.firstChildElement(QStringLiteral("cmlData"));
        if (cml.firstChildElement(QStringLiteral("cml")).isNull()
            || cml.firstChildElement(QStringLiteral("formatting")).isNull())
            return QStringLiteral("a region without its words");
        const QDomNodeList texts =
            cml.firstChildElement(QStringLiteral("cml")).elementsByTagName(QStringLiteral("text"));
        for (int i = 0; i < texts.size(); ++i)
            words << texts.at(i).toElement().text();
    }
    if (regions > 1)
        return QStringLiteral("%1 regions").arg(regions);
    return words.join(QLatin1Char(' '));
}

// Puts one paragraph of words into the environment's text.
void setText(WEnvironment& e, const QString& words)
{
    WSubdocument* body = WEnvironmentFiles::ensureTextBody(&e);
    WCmlCS sentence;
    for (const QString& word : words.split(QLatin1Char(' '))) {
        auto* map = new WCmlCMap;
        map->setText(word);
        sentence.elements().append(map);
    }
    WCmlCP paragraph;
    paragraph.sentences().append(sentence);
    WCml document;
    document.body().elements().append(new WCmlCP(paragraph));
    body->cmlStore()->setCml(document);
    body->syncWithStore();
}

// The "cmlData" element of the text region under a loaded file's desktop.
QDomElement regionWords(WDocumentXmlSerializer& in)
{
    const QDomElement desktop =
        in.rootNode().firstChildElement(QStringLiteral("DocData")).firstChildElement(QStringLiteral("Drawable"));
    return desktop.firstChildElement(QStringLiteral("Drawable")).firstChildElement(QStringLiteral("cmlData"));
}

// The environment whose wordlists are the current choice.
WEnvironment* s_opened = nullptr;

// The room the first run of a paragraph's first word leaves for a bullet.
int firstRunBulletHang(const WParagraph& paragraph)
{
    const WPicword* first = paragraph.listPicwords().value(0).data();
    const WText* run = first && !first->listTexts().isEmpty() ? first->listTexts().first().data() : nullptr;
    return run ? run->bulletHang() : 0;
}

// The words of the environment's text, paragraphs joined by "|".
QString textOf(WEnvironment* e)
{
    WSubdocument* body = e ? WEnvironmentFiles::ensureTextBody(e) : nullptr;
    if (!body || !body->cmlStore()->hasDocument())
        return QStringLiteral("<no text>");
    QStringList paragraphs;
    for (const WCmlBodyElement* b : body->cmlStore()->cml().body().elements()) {
        QStringList words;
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                for (const WCmlContentElement* w : cp->sentences().at(s).elements())
                    words << w->text();
        paragraphs << words.join(QLatin1Char(' '));
    }
    return paragraphs.join(QLatin1Char('|'));
}

// The whole "doc.xml" of a saved environment file, without the pixel
// geometry of drawables and stages (which follows the size of the window the
// environment is shown in) and the size the text regions were last laid out
// at.
QString savedForm(const QString& path)
{
    WEnvironmentXmlSerializer in;
    // The whole file in the DOM, the text too.
    in.setSectionsKeptAsXml({});
    in.setElementsKeptAsXml({});
    QString title, version;
    if (!in.beginLoad(path, title, version))
        return QString();
    QStringList lines = in.document().toString().split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { const QString t = line.trimmed();
        return t.startsWith(QLatin1String("<Geometry")) || t.startsWith(QLatin1String("<stageSize"))
            || t.startsWith(QLatin1String("<effectiveRect")) || t.startsWith(QLatin1String("<contentsSize"));
    });
    return lines.join(QLatin1Char('\n'));
}

// The application's wordlist store as far as a window's own wordlist needs
// it: each window gets a new, empty private list; entries are kept by the
// window itself.
class WPrivateListsOnly : public WUnavailableWordlistStore
{
public:
    WPrivateListsOnly() : WUnavailableWordlistStore(QStringLiteral("private lists only"))
    {
        WServiceRegistry::provide<WAbstractWordlistStore>(this);
    }
    ~WPrivateListsOnly() override { WServiceRegistry::withdraw<WAbstractWordlistStore>(this); }
    bool createWordlist(const WSymboliserCredentials&, const QString&, WWordlistInfo::Context,
                        const QList<WWordlistEntry>&, QUuid& created, QString&) override
    {
        created = QUuid::createUuid();
        return true;
    }
    bool destroyWordlist(const WSymboliserCredentials&, const QUuid&, QString&) override { return true; }
    bool overwriteWordlist(const WSymboliserCredentials&, const QUuid&, const QList<WWordlistEntry>&,
                           QString&) override
    {
        return true;
    }
    bool insertWordlistEntry(const WSymboliserCredentials&, const QUuid&, const WWordlistEntry&, QString&) override
    {
        return true;
    }
    bool updateWordlistEntry(const WSymboliserCredentials&, const QUuid&, const WWordlistEntry&, QString&) override
    {
        return true;
    }
    bool removeWordlistEntry(const WSymboliserCredentials&, const QUuid&, const QUuid&, QString&) override
    {
        return true;
    }
};

QStringList filesInTree(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}
} // namespace

// Opening files as environments through the loader the main window uses,
// and the auto-save written on its own thread.
class tst_EnvironmentFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        WTestStackable::registerClass();
        QVERIFY(m_tmp.isValid());
        QDir().mkpath(m_tmp.filePath(QStringLiteral("unpack")));
        WDocumentXmlSerializer::setTemporaryBase(m_tmp.filePath(QStringLiteral("unpack")));
        WEnvironmentXmlSerializer::setTopicWordlistFolder(m_tmp.filePath(QStringLiteral("topic")));
        // Files are titled after the program, as the word processor's are.
        m_applicationName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Quillpage"));
    }
    void cleanupTestCase()
    {
        WDocumentXmlSerializer::setTemporaryBase(QString());
        WEnvironmentXmlSerializer::setTopicWordlistFolder(QString());
        QCoreApplication::setApplicationName(m_applicationName);
    }

    void legacyLoader_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("stages");
        QTest::newRow("environment archive") << "environment" << QString() << 2;
        QTest::newRow("document type in other letter case") << "upper case" << QString() << 2;
        QTest::newRow("unpacked doc.xml") << "plain xml" << QString() << 2;
        QTest::newRow("another document type") << "other type" << "Unrecognised docType in XML" << 0;
        QTest::newRow("document without stage sections") << "document" << "Failed to load stages" << 0;
        QTest::newRow("environment without its document") << "no document" << "Failed to load document" << 0;
        QTest::newRow("truncated archive") << "truncated" << "Failed to load XML file into DOM" << 0;
        QTest::newRow("not XML") << "garbage" << "Failed to load XML file into DOM" << 0;
        QTest::newRow("empty file") << "empty" << "Failed to load XML file into DOM" << 0;
        QTest::newRow("plain file too large to be a document") << "huge" << "Failed to load XML file into DOM" << 0;
        QTest::newRow("no such file") << "missing" << "Failed to load XML file into DOM" << 0;
        QTest::newRow("archive without doc.xml") << "no doc.xml" << "Failed to load XML file into DOM" << 0;
    }
    void legacyLoader()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QFETCH(int, stages);
        WStageTestServices services;
        const QString run = m_tmp.filePath(QStringLiteral("loader-%1").arg(++m_run));
        QDir().mkpath(run);
        QString path = run + QStringLiteral("/lessons.env");
        {
            auto source = twoStageEnvironment();
            if (kind == QLatin1String("environment") || kind == QLatin1String("truncated")) {
                QVERIFY(saveEnvironmentAs(*source, path, QStringLiteral("Quillpage")));
            } else if (kind == QLatin1String("upper case")) {
                QVERIFY(saveEnvironmentAs(*source, path, QStringLiteral("QUILLPAGE")));
            } else if (kind == QLatin1String("other type")) {
                QVERIFY(saveEnvironmentAs(*source, path, QStringLiteral("Parlance")));
            } else if (kind == QLatin1String("no document")) {
                QVERIFY(saveEnvironmentAs(*source, path, QStringLiteral("Quillpage"), true, false));
            } else if (kind == QLatin1String("document")) {
                WDocumentXmlSerializer out;
                out.beginSave(QStringLiteral("Quillpage"), QString());
                source->saveDocument(out);
                QVERIFY(out.saveFile(path));
            } else if (kind == QLatin1String("plain xml")) {
                WEnvironmentXmlSerializer out;
                out.beginSave(QStringLiteral("Quillpage"), QString());
                source->saveDocument(out);
                source->saveStages(out);
                path = run + QStringLiteral("/doc.xml");
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(out.document().toByteArray());
            } else if (kind == QLatin1String("garbage") || kind == QLatin1String("empty")) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                if (kind == QLatin1String("garbage"))
                    f.write("<PellixEnvironment><StageData BorderPosition=\"1\">");
            } else if (kind == QLatin1String("no doc.xml")) {
                // An archive with something else in it.
                WDocumentXmlSerializer out;
                out.beginSave(QStringLiteral("Quillpage"), QString());
                const QString extra = run + QStringLiteral("/notes.txt");
                QFile f(extra);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("not a document");
                f.close();
                QVERIFY(out.addExtraFile(extra, QStringLiteral("notes.txt")));
                QVERIFY(out.saveFile(path));
                // The zip entry of doc.xml renamed, same length.
                QFile z(path);
                QVERIFY(z.open(QIODevice::ReadWrite));
                QByteArray bytes = z.readAll();
                QVERIFY(bytes.contains("doc.xml"));
                bytes.replace("doc.xml", "dox.xml");
                z.seek(0);
                z.write(bytes);
            }
            if (kind == QLatin1String("huge")) {
                // Sparse: refused by its size before a byte is read.
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("<?xml version=\"1.0\"?>");
                QVERIFY(f.resize(qint64(300) * 1024 * 1024));
            }
            if (kind == QLatin1String("truncated")) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.resize(f.size() / 2));
            }
        }
        const QStringList before = filesInTree(m_tmp.path());

        WLegacyEnvironmentLoader loader(path);
        QStringList errors;
        std::unique_ptr<WEnvironment> e(loader.loadData(errors));
        if (error.isEmpty()) {
            QVERIFY2(e, qPrintable(errors.join(QLatin1Char('\n'))));
            QVERIFY(errors.isEmpty());
            QVERIFY(!loader.isDocument());
            QVERIFY(!e->isDocumentOnly());
            QCOMPARE(int(e->stagePositions().size()), stages);
            QVERIFY(e->displaySymbolChooserOnRun());
            QVERIFY(!e->displayGraphicBrowserOnRun());
            QVERIFY(e->documentWidget()->desktop());
            // The grid came back on the bottom stage.
            QCOMPARE(e->stage(WBorderLayout::South)->stageFrame()->childContainers().size(), 1);
        } else {
            QVERIFY(!e);
            QVERIFY(!errors.isEmpty());
            QVERIFY2(errors.first() == QStringLiteral("WLegacyEnvironmentLoader::loadData : ") + error,
                     qPrintable(errors.join(QLatin1Char('\n'))));
        }
        // Nothing of the load is left in the temporary folder, and nothing
        // appeared anywhere else.
        QCOMPARE(filesInTree(m_tmp.path()), before);
    }

    // An environment with text, stages at two borders, a stack of two grids,
    // a tray with a button and a home grid is saved, loaded and saved again:
    // both saves are the same, every element and setting included (pixel
    // geometry aside, which the window decides).
    void builtSavedLoadedEqual()
    {
        WStageTestServices services;
        const QString path = m_tmp.filePath(QStringLiteral("round-trip-%1.env").arg(++m_run));
        const QString again = m_tmp.filePath(QStringLiteral("round-trip-%1-again.env").arg(m_run));
        WEnvironmentFiles files;
        QString error;
        {
            auto source = twoStageEnvironment();
            setText(*source, QStringLiteral("the cat sat"));
            auto* stack = qobject_cast<WDrawableStack*>(
                source->stage(WBorderLayout::South)->stageFrame()->childContainers().value(0).data());
            QVERIFY(stack);
            auto* drinks = new WTestStackable(nullptr);
            drinks->setDisplayName(QStringLiteral("drinks"));
            stack->addDrawable(drinks);
            source->setHomeStackableId(drinks->stackableId().uuid());
            // The stack shows its first grid, as a loaded stack does.
            stack->setCurrentDrawable(stack->stackables().value(0));
            WStageFrame* west = source->stage(WBorderLayout::West)->stageFrame();
            auto* trays = new WDrawableStack(west);
            trays->setGeometry(QRect(10, 100, 150, 200));
            west->addChildContainer(trays);
            auto* tray = new WTray(nullptr);
            tray->setDisplayName(QStringLiteral("tools"));
            trays->addDrawable(tray);
            auto* button = new WTrayButton(nullptr);
            button->setGeometry(QRect(10, 10, 60, 60));
            tray->addChildContainer(button);
            QVERIFY2(files.saveEnvironment(source.get(), path, QStringLiteral("Quillpage"), error), qPrintable(error));
        }
        const QString first = savedForm(path);
        for (const char* part : {"food", "drinks", "tools", "WTrayButton", "StageData"})
            QVERIFY2(first.contains(QLatin1String(part)), part);
        QCOMPARE(savedWords(path), QStringLiteral("the cat sat"));
        QMdiArea area;
        area.resize(1200, 900);
        area.show();
        WEnvironment* loaded = files.loadEnvironment(path, area, error);
        QVERIFY2(loaded, qPrintable(error));
        // Laid out at the size it was built at.
        loaded->setFixedSize(1000, 700);
        loaded->parentWindow()->show();
        QCoreApplication::processEvents();
        QCOMPARE(textOf(loaded), QStringLiteral("the cat sat"));
        QCOMPARE(loaded->stagePositions().size(), 2);
        QVERIFY(loaded->hasHomeStackable());
        QVERIFY2(files.saveEnvironment(loaded, again, QStringLiteral("Quillpage"), error), qPrintable(error));
        const QString second = savedForm(again);
        if (second != first) {
            // The first line that differs, for the message.
            const QStringList a = first.split(QLatin1Char('\n'));
            const QStringList b = second.split(QLatin1Char('\n'));
            for (int i = 0; i < qMin(a.size(), b.size()); ++i)
                if (a.at(i) != b.at(i))
                    QFAIL(qPrintable(QStringLiteral("line %1:\n%2\n%3").arg(i + 1).arg(a.at(i), b.at(i))));
            QCOMPARE(b.size(), a.size());
        }
    }

    // A stack opens showing the grid it showed when it was saved (the
    // designer goes on where they left off), whichever grid is home;
    // entering use mode shows the home grid.
    void stacksShowWhatTheyShowedWhenSaved_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::newRow("the first") << "food";
        QTest::newRow("the home") << "drinks";
        QTest::newRow("another") << "toys";
    }
    void stacksShowWhatTheyShowedWhenSaved()
    {
        QFETCH(QString, shown);
        WStageTestServices services;
        const QString path = m_tmp.filePath(QStringLiteral("shown-%1.env").arg(++m_run));
        WEnvironmentFiles files;
        QString error;
        {
            auto source = twoStageEnvironment();
            auto* stack = qobject_cast<WDrawableStack*>(
                source->stage(WBorderLayout::South)->stageFrame()->childContainers().value(0).data());
            QVERIFY(stack);
            for (const char* name : {"drinks", "toys"}) {
                auto* grid = new WTestStackable(nullptr);
                grid->setDisplayName(QString::fromLatin1(name));
                stack->addDrawable(grid);
            }
            source->setHomeStackableId(stack->getDrawableByName(QStringLiteral("drinks"))->stackableId().uuid());
            stack->setCurrentDrawable(stack->getDrawableByName(shown));
            QVERIFY2(files.saveEnvironment(source.get(), path, QStringLiteral("Quillpage"), error), qPrintable(error));
        }
        QMdiArea area;
        area.resize(1200, 900);
        area.show();
        WEnvironment* loaded = files.loadEnvironment(path, area, error);
        QVERIFY2(loaded, qPrintable(error));
        QCoreApplication::processEvents();
        auto* stack = loaded->stackStore().listStacks().value(0).data();
        QVERIFY(stack);
        QCOMPARE(stack->countDrawables(), 3);
        QVERIFY(stack->currentDrawable());
        QCOMPARE(stack->currentDrawable()->displayName(), shown);
        int visible = 0;
        for (const QPointer<WAbstractStackable>& s : stack->stackables())
            visible += s && s->visible() ? 1 : 0;
        QCOMPARE(visible, 1);
        // What entering use mode runs.
        loaded->setInitialEnvironmentState();
        QCOMPARE(stack->currentDrawable()->displayName(), QStringLiteral("drinks"));
    }

    // The text's guard learns the file the user knows, so a recovery copy
    // of a document gone unstable lands beside it: the document's own file,
    // else the environment's, else the documents folder.
    void unstableGuardKnowsTheFile_data()
    {
        QTest::addColumn<QString>("documentFile");
        QTest::addColumn<QString>("environmentFile");
        QTest::addColumn<QString>("recovery");
        QTest::newRow("document file") << "story.pmx" << "room.env" << "story_recovered.xml";
        QTest::newRow("environment file only") << "" << "room.env" << "room_recovered.xml";
        QTest::newRow("no file") << "" << "" << "recovered_document.xml";
    }
    void unstableGuardKnowsTheFile()
    {
        QFETCH(QString, documentFile);
        QFETCH(QString, environmentFile);
        QFETCH(QString, recovery);
        WStageTestServices services;
        QTemporaryDir beside;
        QTemporaryDir documents;
        QVERIFY(beside.isValid() && documents.isValid());
        WEnvironmentFiles files;
        QMdiArea area;
        WEnvironment* environment = files.create(false, area);
        QVERIFY(environment);
        const auto named = [&](const QString& name) { return name.isEmpty() ? name : beside.filePath(name); };
        files.setEnvironmentFilename(environment, named(environmentFile));
        files.setDocumentFilename(environment, named(documentFile));
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(environment);
        QVERIFY(body && body->synchroniser() && body->synchroniser()->unstableGuard());
        WUnstableDocumentGuard* guard = body->synchroniser()->unstableGuard();
        guard->setFolder(documents.path());
        guard->setQuestion([](const QString&) { return true; });
        body->cmlStore()->markUnstable(QStringLiteral("broken"));
        const QString expected = documentFile.isEmpty() && environmentFile.isEmpty()
                                     ? documents.filePath(recovery)
                                     : beside.filePath(recovery);
        QCOMPARE(guard->recoveryFile(), expected);
        QVERIFY(QFileInfo(expected).isFile());
    }

    // A whole document goes to its archive and back: paragraphs enough for
    // several pages, a frame holding a picture from outside the picture
    // folders and one of the shipped pictures, a grid of cells, and a word
    // the environment's own wordlist gave. Saved, loaded and saved again,
    // both files hold the same XML, and the archive is a plain zip file.
    void wholeDocumentSavedLoadedEqual()
    {
        WStageTestServices services;
        WPrivateListsOnly wordlists;
        WResourceCache cache;
        WServiceRegistry::provide<WResourceCache>(&cache);
        const QString bin = QStringLiteral(PARLANCE_BINARY_DIR "/bin/");
        std::unique_ptr<WDirectoryProvider> provider;
        if (QFile::exists(bin + QStringLiteral("directories.xml")))
            provider = std::make_unique<WDirectoryProvider>(QStringLiteral("Quillpage"), false, bin);
        WResourceCache::setDirectoryProvider(provider.get());
        struct Restore {
            WResourceCache* c;
            ~Restore()
            {
                WServiceRegistry::withdraw<WResourceCache>(c);
                WResourceCache::setDirectoryProvider(nullptr);
            }
        } restore{&cache};

        // A picture of the user's own, outside every picture folder.
        const QString own = m_tmp.filePath(QStringLiteral("My Garden.png"));
        {
            QImage image(6, 4, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QVERIFY(image.save(own));
        }
        QString shipped;
        if (provider) {
            const QString folder = provider->path(WDir::PellixPictures);
            QDirIterator it(folder, {QStringLiteral("*.svg"), QStringLiteral("*.png")}, QDir::Files,
                            QDirIterator::Subdirectories);
            if (!folder.isEmpty() && it.hasNext())
                shipped = QDir::cleanPath(QDir::fromNativeSeparators(it.next()));
        }

        const QString path = m_tmp.filePath(QStringLiteral("whole-%1.env").arg(++m_run));
        const QString again = m_tmp.filePath(QStringLiteral("whole-%1-again.env").arg(m_run));
        WEnvironmentFiles files;
        QString error;
        const WWordlistEntry grandma(QStringLiteral("grandma"), QStringLiteral("custom-grandma"),
                                     WCmlChildObjectList<WCmlSymbol>(), 0,
                                     QUuid(QStringLiteral("{0000cccc-0000-4000-8000-000000000021}")));
        QStringList paragraphs;
        int cellSizing = -1;
        {
            auto source = twoStageEnvironment();
            source->wordlistStore().setCustomWordlist({grandma});
            const QUuid evanescent = source->wordlistStore().evanescentWordlistId();
            QVERIFY(!evanescent.isNull());
            // Forty paragraphs: several pages of text. The first names the
            // environment's own entry.
            WCml document;
            for (int p = 0; p < 40; ++p) {
                WCmlCS sentence;
                const QStringList words = p == 0 ? QStringList{"my", "grandma", "grows", "roses"}
                                                 : QStringList{"line", QString::number(p), "of", "the", "garden", "diary"};
                for (const QString& word : words) {
                    auto* map = new WCmlCMap;
                    map->setText(word);
                    if (word == QLatin1String("grandma")) {
                        WCmlCC cc;
                        cc.setConceptCode(grandma.conceptcode());
                        cc.setWordlistSource(evanescent);
                        cc.setWordlistEntry(grandma.uuid());
                        map->concepts().append(cc);
                    }
                    sentence.elements().append(map);
                }
                WCmlCP paragraph;
                paragraph.sentences().append(sentence);
                document.body().elements().append(new WCmlCP(paragraph));
                paragraphs << words.join(QLatin1Char(' '));
            }
            WSubdocument* body = WEnvironmentFiles::ensureTextBody(source.get());
            body->cmlStore()->setCml(document);
            body->syncWithStore();

            // A frame with both pictures, on the left stage.
            WStageFrame* west = source->stage(WBorderLayout::West)->stageFrame();
            auto* frame = new WFrame(west);
            frame->setGeometry(QRect(10, 10, 150, 120));
            frame->setBorderWidth(5);
            auto* garden = new WGraphic;
            garden->setFilename(own);
            frame->addChildContainer(garden);
            if (!shipped.isEmpty()) {
                auto* folderPicture = new WGraphic;
                folderPicture->setFilename(shipped);
                frame->addChildContainer(folderPicture);
            }
            west->addChildContainer(frame);

            // A grid of cells beside the stand-in grid on the bottom stage.
            auto* stack = qobject_cast<WDrawableStack*>(
                source->stage(WBorderLayout::South)->stageFrame()->childContainers().value(0).data());
            QVERIFY(stack);
            WGridCell templateCell(QRect(0, 0, 50, 50), nullptr, true);
            auto* grid = new WGrid(nullptr, 3, 2, 50, 50, &templateCell);
            grid->setDisplayName(QStringLiteral("garden words"));
            stack->addDrawable(grid);
            // The grid is shown, and its cells laid out, as a loaded one is.
            stack->setCurrentDrawable(grid);
            QCoreApplication::processEvents();
            // The stack shows its first grid, as a loaded stack does.
            stack->setCurrentDrawable(stack->stackables().value(0));
            cellSizing = qobject_cast<WGridCell*>(grid->cellAt(0, 0))->subdocument()->sizingType();
            QVERIFY2(files.saveEnvironment(source.get(), path, QStringLiteral("Quillpage"), error), qPrintable(error));
        }
        const QString first = savedForm(path);
        for (const char* part : {"WFrame", "WGraphic", "WGrid", "WGridCell", "garden words", "custom-grandma",
                                 "BinaryFile", "My Garden.png"})
            QVERIFY2(first.contains(QLatin1String(part)), part);
        QVERIFY(savedWords(path).startsWith(QStringLiteral("my grandma grows roses line 1 of the garden diary")));
        // The window's own wordlist is named by the fixed custom identifier.
        QVERIFY(first.contains(WDocumentXmlSerializer::customWordlistId().toString()));
        if (!shipped.isEmpty())
            QVERIFY2(first.contains(QStringLiteral("$(PelPics)/")), "a shipped picture is stored by its folder marker");

        // The archive lists cleanly with a standard zip tool.
        QStringList listed;
        if (const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip")); !unzip.isEmpty()) {
            QProcess p;
            p.start(unzip, {QStringLiteral("-Z1"), path});
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(p.exitCode(), 0);
            listed = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        } else if (const QString python = QStandardPaths::findExecutable(QStringLiteral("python3")); !python.isEmpty()) {
            QProcess p;
            p.start(python, {QStringLiteral("-c"),
                             QStringLiteral("import sys, zipfile\n"
                                            "z = zipfile.ZipFile(sys.argv[1])\n"
                                            "assert z.testzip() is None\n"
                                            "print('\\n'.join(z.namelist()))"),
                             path});
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(p.exitCode(), 0);
            listed = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        if (!listed.isEmpty()) {
            QVERIFY2(listed.contains(QStringLiteral("doc.xml")), qPrintable(listed.join(QLatin1Char(' '))));
            QVERIFY2(listed.contains(QStringLiteral("My Garden.png")), qPrintable(listed.join(QLatin1Char(' '))));
        }

        // The user's picture is gone: the document brings its own copy.
        QVERIFY(QFile::rename(own, own + QStringLiteral(".gone")));
        QMdiArea area;
        area.resize(1200, 900);
        area.show();
        WEnvironment* loaded = files.loadEnvironment(path, area, error);
        QVERIFY2(loaded, qPrintable(error));
        loaded->setFixedSize(1000, 700);
        loaded->parentWindow()->show();
        QCoreApplication::processEvents();
        QCOMPARE(textOf(loaded), paragraphs.join(QLatin1Char('|')));
        // The environment's own entry came back into the new window's own
        // wordlist, and the word still names it there.
        const QList<WWordlistEntry> custom = loaded->wordlistStore().customWordlist();
        QCOMPARE(custom.size(), 1);
        QCOMPARE(custom.at(0).uuid(), grandma.uuid());
        QCOMPARE(custom.at(0).conceptcode(), grandma.conceptcode());
        const QList<QPair<QUuid, QUuid>> used = loaded->getUsedWordlistEntries();
        QVERIFY2(used.contains(qMakePair(loaded->wordlistStore().evanescentWordlistId(), grandma.uuid())),
                 "the word names the new window's own wordlist");
        const QList<WGraphic*> graphics = loaded->findChildren<WGraphic*>();
        QCOMPARE(graphics.size(), shipped.isEmpty() ? 1 : 2);
        for (const WGraphic* g : graphics) {
            QVERIFY2(QFileInfo(g->filename()).isFile(), qPrintable(g->filename()));
            if (!shipped.isEmpty() && g->filename() != shipped) {
                QFile copy(g->filename());
                QVERIFY(copy.open(QIODevice::ReadOnly));
                QFile original(own + QStringLiteral(".gone"));
                QVERIFY(original.open(QIODevice::ReadOnly));
                QCOMPARE(copy.readAll(), original.readAll());
            }
        }

        // A grid cell's text scales to fit as it did when saved.
        const QList<WGridCell*> cells = loaded->findChildren<WGridCell*>();
        QVERIFY(!cells.isEmpty() && cells.first()->subdocument());
        QCOMPARE(cellSizing, int(WAbstractSubdocument::ScaleFit));
        for (const WGridCell* cell : cells)
            if (cell->subdocument() && cell->sizingType() == WDocumentFrame::ScaleFit)
                QCOMPARE(cell->subdocument()->sizingType(), cellSizing);

        QVERIFY2(files.saveEnvironment(loaded, again, QStringLiteral("Quillpage"), error), qPrintable(error));
        const QString second = savedForm(again);
        // A picture that travelled in the archive goes back under its own
        // name, not its cache copy's.
        QVERIFY(second.contains(QLatin1String(">My Garden.png</BinaryFile>")));
        QVERIFY(!second.contains(QLatin1String("_res_")));
        if (second != first) {
            const QStringList a = first.split(QLatin1Char('\n'));
            const QStringList b = second.split(QLatin1Char('\n'));
            for (int i = 0; i < qMin(a.size(), b.size()); ++i)
                if (a.at(i) != b.at(i))
                    QFAIL(qPrintable(QStringLiteral("line %1:\n%2\n%3").arg(i + 1).arg(a.at(i), b.at(i))));
            QCOMPARE(b.size(), a.size());
        }
    }

    void missingThirdPartyWordlistStillOpens()
    {
        WStageTestServices services;
        const QString path = m_tmp.filePath(QStringLiteral("third-party.env"));
        const QUuid missing = QUuid::createUuid();
        {
            auto source = twoStageEnvironment();
            WEnvironmentXmlSerializer out;
            out.beginSave(QStringLiteral("Quillpage"), QString());
            source->saveDocument(out);
            QDomElement lists = out.createTopLevelNode(QStringLiteral("Wordlists"));
            QDomElement files = out.document().createElement(QStringLiteral("wordlistFiles"));
            QDomElement w = out.document().createElement(QStringLiteral("wordlist"));
            w.setAttribute(QStringLiteral("uid"), missing.toString());
            w.setAttribute(QStringLiteral("context"), QStringLiteral("thirdparty"));
            w.setAttribute(QStringLiteral("name"), QStringLiteral("Makaton extras"));
            files.appendChild(w);
            lists.appendChild(files);
            source->saveStages(out);
            QVERIFY(out.saveFile(path));
        }
        WLegacyEnvironmentLoader loader(path);
        QStringList errors;
        std::unique_ptr<WEnvironment> e(loader.loadData(errors));
        QVERIFY(e);
        QCOMPARE(int(e->stagePositions().size()), 2);
        // The user is told, and the text is symbolised again.
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains(missing.toString()));
        QVERIFY(loader.needsResymbolisation());

        // A file without that problem does not ask for it.
        auto plain = twoStageEnvironment();
        QVERIFY(saveEnvironmentAs(*plain, path, QStringLiteral("Quillpage")));
        errors.clear();
        std::unique_ptr<WEnvironment> again(loader.loadData(errors));
        QVERIFY(again);
        QVERIFY(!loader.needsResymbolisation());
    }

    void serializerThread_data()
    {
        QTest::addColumn<bool>("documentOnly");
        QTest::newRow("design mode: the whole environment") << false;
        QTest::newRow("use mode: the document alone") << true;
    }
    void serializerThread()
    {
        QFETCH(bool, documentOnly);
        WStageTestServices services;
        auto source = twoStageEnvironment();
        const QString path = m_tmp.filePath(QStringLiteral("autosave-%1.env").arg(++m_run));
        // As auto-save does it: a copy the thread owns.
        QPointer<WEnvironment> copy = new WFastEnvironmentCopy(*source, documentOnly);
        auto* thread = new WEnvironmentSerializerThread(path, copy, documentOnly);
        QSignalSpy finished(thread, &QThread::finished);
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        QVERIFY2(thread->saved(), qPrintable(thread->errorString()));
        delete thread;
        QVERIFY(copy.isNull());

        const QHash<QString, int> found = topLevelSections(path);
        QCOMPARE(found.value(QStringLiteral("DocData")), 1);
        QCOMPARE(found.value(QStringLiteral("Wordlists")), 1);
        QCOMPARE(found.value(QStringLiteral("StageData")), documentOnly ? 0 : 2);
        QCOMPARE(found.value(QStringLiteral("InterfaceData")), documentOnly ? 0 : 1);
        QCOMPARE(found.value(QStringLiteral("StageLayout")), documentOnly ? 0 : 1);
        if (!documentOnly) {
            WLegacyEnvironmentLoader loader(path);
            QStringList errors;
            std::unique_ptr<WEnvironment> e(loader.loadData(errors));
            QVERIFY2(e, qPrintable(errors.join(QLatin1Char('\n'))));
            QCOMPARE(int(e->stagePositions().size()), 2);
            QCOMPARE(e->stage(WBorderLayout::South)->stageFrame()->childContainers().size(), 1);
        }
    }

    void serializerThreadWithoutItsEnvironmentWritesNothing()
    {
        WStageTestServices services;
        auto source = twoStageEnvironment();
        const QString path = m_tmp.filePath(QStringLiteral("gone.env"));
        auto* copy = new WFastEnvironmentCopy(*source, false);
        WEnvironmentSerializerThread thread(path, copy, false);
        delete copy;
        QSignalSpy finished(&thread, &QThread::finished);
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        QVERIFY(!thread.saved());
        QVERIFY(!QFileInfo::exists(path));
    }

    // The main window's environment files: saved whole, opened through the
    // loader into a window of their own with stages and text, and a
    // damaged file opens nothing.
    void mainWindowOpensEnvironmentsThroughTheLoader()
    {
        WStageTestServices services;
        WEnvironmentFiles files;
        const QString path = m_tmp.filePath(QStringLiteral("main-%1.env").arg(++m_run));
        {
            auto source = twoStageEnvironment();
            setText(*source, QStringLiteral("the cat sat"));
            QString error;
            QVERIFY2(files.saveEnvironment(source.get(), path, QStringLiteral("Quillpage"), error),
                     qPrintable(error));
        }
        QMdiArea area;
        QString error;
        WEnvironment* loaded = files.loadEnvironment(path, area, error);
        QVERIFY2(loaded, qPrintable(error));
        QVERIFY(error.isEmpty());
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(files.windowOf(loaded), area.subWindowList().first());
        QCOMPARE(files.environmentOf(area.subWindowList().first()), loaded);
        QCOMPARE(int(loaded->stagePositions().size()), 2);
        QCOMPARE(textOf(loaded), QStringLiteral("the cat sat"));

        // Cut short, the file opens nothing and says why.
        const QString damaged = m_tmp.filePath(QStringLiteral("main-damaged.env"));
        QVERIFY(QFile::copy(path, damaged));
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
        }
        QVERIFY(!files.loadEnvironment(damaged, area, error));
        QVERIFY(error.contains(QStringLiteral("Failed to load XML file into DOM")));
        QCOMPARE(area.subWindowList().size(), 1);
        // A document file is not an environment.
        const QString document = m_tmp.filePath(QStringLiteral("main-%1.doc").arg(++m_run));
        {
            auto source = twoStageEnvironment();
            QVERIFY(files.saveDocument(source.get(), document, QStringLiteral("Quillpage"), error));
        }
        QVERIFY(!files.loadEnvironment(document, area, error));
        QVERIFY(error.contains(QStringLiteral("Failed to load stages")));
        QCOMPARE(area.subWindowList().size(), 1);
    }

    // The auto-save works on a copy taken when it starts: edits made while
    // it runs do not reach the file, and the file holds the text.
    void backgroundSaveWritesACopyWithItsText_data()
    {
        QTest::addColumn<bool>("useMode");
        QTest::newRow("design mode: the whole environment") << false;
        QTest::newRow("use mode: the document alone") << true;
    }
    void backgroundSaveWritesACopyWithItsText()
    {
        QFETCH(bool, useMode);
        WStageTestServices services;
        WEnvironmentFiles files;
        const QString path = m_tmp.filePath(QStringLiteral("recovery-%1.env").arg(++m_run));
        auto source = twoStageEnvironment();
        setText(*source, QStringLiteral("the cat sat"));
        QObject owner;
        QThread* thread = files.startBackgroundSave(source.get(), path, useMode, QStringLiteral("Quillpage"), &owner);
        QVERIFY(thread);
        QCOMPARE(thread->parent(), &owner);
        setText(*source, QStringLiteral("a dog ran off"));
        QVERIFY(thread->wait(20000));
        QCoreApplication::processEvents();
        auto* serializer = qobject_cast<WEnvironmentSerializerThread*>(thread);
        QVERIFY(serializer);
        QVERIFY2(serializer->saved(), qPrintable(serializer->errorString()));
        delete thread;

        const QHash<QString, int> found = topLevelSections(path);
        QCOMPARE(savedWords(path), QStringLiteral("the cat sat"));
        QCOMPARE(found.value(QStringLiteral("StageData")), useMode ? 0 : 2);
        if (useMode) {
            auto into = std::make_unique<WEnvironment>(true);
            QString error;
            QVERIFY2(files.loadDocument(into.get(), path, error), qPrintable(error));
            QCOMPARE(textOf(into.get()), QStringLiteral("the cat sat"));
        } else {
            QMdiArea area;
            QString error;
            WEnvironment* loaded = files.loadEnvironment(path, area, error);
            QVERIFY2(loaded, qPrintable(error));
            QCOMPARE(textOf(loaded), QStringLiteral("the cat sat"));
            QCOMPARE(int(loaded->stagePositions().size()), 2);
        }
        QCOMPARE(textOf(source.get()), QStringLiteral("a dog ran off"));
    }

    // The auto-save's copy carries the text, with its formatting, as it was
    // when the copy was made: the thread is given nothing else, and edits
    // made after the copy (before and while the thread writes) stay out of
    // the file. A copy of an environment without text writes none.
    void fastCopyCarriesTheText_data()
    {
        QTest::addColumn<bool>("documentOnly");
        QTest::addColumn<bool>("withText");
        QTest::newRow("design mode") << false << true;
        QTest::newRow("use mode") << true << true;
        QTest::newRow("no text") << true << false;
    }
    void fastCopyCarriesTheText()
    {
        QFETCH(bool, documentOnly);
        QFETCH(bool, withText);
        WStageTestServices services;
        WEnvironmentFiles files;
        const QString path = m_tmp.filePath(QStringLiteral("copy-%1.env").arg(++m_run));
        auto source = twoStageEnvironment();
        if (withText) {
            setText(*source, QStringLiteral("the cat sat"));
            WDocumentCmlStore* store = WEnvironmentFiles::textStore(source.get());
            QVERIFY(store);
            WCmlElementFormattingInfo record = store->formattingLayer().at(1);
            record.segments()[0].data.weight = 700;
            QVERIFY(store->setFormatting(1, record));
        }
        auto* copy = new WFastEnvironmentCopy(*source, documentOnly);
        QCOMPARE(copy->hasText(), withText);
        if (withText)
            setText(*source, QStringLiteral("edited before the save"));
        WEnvironmentSerializerThread thread(path, copy, documentOnly);
        QSignalSpy finished(&thread, &QThread::finished);
        thread.start();
        if (withText)
            setText(*source, QStringLiteral("edited while it saves"));
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        QVERIFY2(thread.saved(), qPrintable(thread.errorString()));

        QCOMPARE(savedWords(path), withText ? QStringLiteral("the cat sat") : QString());
        auto into = std::make_unique<WEnvironment>(true);
        QString error;
        QVERIFY2(files.loadDocument(into.get(), path, error), qPrintable(error));
        if (!withText)
            return;
        QCOMPARE(textOf(into.get()), QStringLiteral("the cat sat"));
        const WDocumentCmlStore* loaded = WEnvironmentFiles::textStore(into.get());
        QVERIFY(loaded);
        QCOMPARE(loaded->formattingLayer().size(), 3);
        QCOMPARE(loaded->formattingLayer().at(1).segments().first().data.weight, 700);
        QCOMPARE(loaded->formattingLayer().at(0).segments().first().data.weight, -1);
        QCOMPARE(textOf(source.get()), QStringLiteral("edited while it saves"));
    }

    // Each paragraph's own settings (bullet, alignment, indent) and the
    // pictures placed in it go into the file with the text and come back
    // with it, through the save the user makes and through the auto-save's
    // copy, and so do the text region's own space between paragraphs and
    // drop-in picture size (lost before: nothing wrote them). The text section used to hold only the words and their
    // formatting: a bulleted or centred paragraph opened again plain, and
    // the pictures put into the text were lost. Here two different pictures
    // share a file name ("image.png" from two folders), and the originals
    // are gone when the file is opened.
    void paragraphSettingsTravelWithTheText_data()
    {
        QTest::addColumn<bool>("throughCopy");
        QTest::newRow("saved") << false;
        QTest::newRow("auto-saved copy") << true;
    }
    void paragraphSettingsTravelWithTheText()
    {
        QFETCH(bool, throughCopy);
        WStageTestServices services;
        // The cache decides which pictures travel inside the archive and
        // keeps the copies an opened archive gives.
        WResourceCache cache;
        WServiceRegistry::provide<WResourceCache>(&cache);
        const auto withdraw = qScopeGuard([&cache] { WServiceRegistry::withdraw<WResourceCache>(&cache); });
        WEnvironmentFiles files;
        const QString path = m_tmp.filePath(QStringLiteral("paragraphs-%1.env").arg(++m_run));
        auto source = twoStageEnvironment();
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(source.get());
        QVERIFY(body);
        WCml document;
        for (const QString& words : {QStringLiteral("a bulleted line"), QStringLiteral("a centred line"),
                                     QStringLiteral("an indented line")}) {
            WCmlCS sentence;
            for (const QString& word : words.split(QLatin1Char(' '))) {
                auto* map = new WCmlCMap;
                map->setText(word);
                sentence.elements().append(map);
            }
            WCmlCP paragraph;
            paragraph.sentences().append(sentence);
            document.body().elements().append(new WCmlCP(paragraph));
        }
        body->cmlStore()->setCml(document);
        body->syncWithStore();
        QCOMPARE(body->listParagraphs().size(), 3);
        body->listParagraphs().at(0)->setBullet(true);
        body->listParagraphs().at(1)->setAlign(nsParagraph::AlignCentre);
        body->listParagraphs().at(2)->setIndent(2);
        // The text region's own settings: the space between paragraphs and
        // the size of pictures dropped into the text.
        QVERIFY(body->ipLeading() != 40 && body->dropInGrSize() != 77);
        body->setIPLeadingDirect(40);
        body->setDropInGrSize(77);
        QList<QByteArray> pictures;
        QStringList pictureFiles;
        for (const char* folder : {"red", "blue"}) {
            const QString dir = m_tmp.filePath(QStringLiteral("pictures-%1/%2").arg(m_run).arg(QLatin1String(folder)));
            QVERIFY(QDir().mkpath(dir));
            QImage image(6, 4, QImage::Format_RGB32);
            image.fill(QColor(QLatin1String(folder)));
            const QString file = dir + QStringLiteral("/image.png");
            QVERIFY(image.save(file, "PNG"));
            QFile read(file);
            QVERIFY(read.open(QIODevice::ReadOnly));
            pictures << read.readAll();
            pictureFiles << file;
            auto* picture = new WGraphic;
            picture->setFilename(file);
            picture->setGeometry(QRect(0, 0, 40, 30));
            body->listParagraphs().at(1)->addGraphic(picture);
        }
        QString error;
        if (throughCopy) {
            auto* copy = new WFastEnvironmentCopy(*source, true);
            // Settings changed after the copy stay out of the file.
            body->listParagraphs().at(2)->setIndent(3);
            WEnvironmentSerializerThread thread(path, copy, true);
            QSignalSpy finished(&thread, &QThread::finished);
            thread.start();
            QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
            QVERIFY2(thread.saved(), qPrintable(thread.errorString()));
        } else {
            QVERIFY2(files.saveDocument(source.get(), path, QStringLiteral("Quillpage"), error), qPrintable(error));
        }
        for (const QString& file : std::as_const(pictureFiles))
            QVERIFY(QFile::remove(file));

        auto into = twoStageEnvironment();
        QVERIFY2(files.loadDocument(into.get(), path, error), qPrintable(error));
        QCOMPARE(textOf(into.get()), QStringLiteral("a bulleted line|a centred line|an indented line"));
        const QList<WParagraph*> loaded = WEnvironmentFiles::ensureTextBody(into.get())->listParagraphs();
        QCOMPARE(loaded.size(), 3);
        QCOMPARE(loaded.at(0)->bullet(), true);
        QCOMPARE(loaded.at(1)->bullet(), false);
        QCOMPARE(int(loaded.at(0)->align()), int(nsParagraph::AlignLeft));
        QCOMPARE(int(loaded.at(1)->align()), int(nsParagraph::AlignCentre));
        QCOMPARE(loaded.at(2)->indent(), 2);
        QCOMPARE(WEnvironmentFiles::ensureTextBody(into.get())->ipLeading(), 40);
        QCOMPARE(WEnvironmentFiles::ensureTextBody(into.get())->dropInGrSize(), 77);
        QCOMPARE(loaded.at(0)->listWrapables().size(), 0);
        QCOMPARE(loaded.at(1)->listWrapables().size(), 2);
        for (int i = 0; i < 2; ++i) {
            const WGraphic* picture = loaded.at(1)->listWrapables().at(i);
            QVERIFY(picture);
            QFile copy(picture->filename());
            QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(picture->filename()));
            QVERIFY2(copy.readAll() == pictures.at(i), qPrintable(QStringLiteral("picture %1").arg(i + 1)));
        }
        // Laid out, the first word of the bulleted paragraph draws the
        // bullet, as it did before the save.
        QTRY_VERIFY(!loaded.at(0)->listPicwords().isEmpty());
        QTRY_VERIFY(firstRunBulletHang(*loaded.at(0)) > 0);
        QCOMPARE(firstRunBulletHang(*loaded.at(1)), 0);
    }

    // The text region is saved as the desktop's child drawable with all of
    // its own settings, and each comes back when the document is opened:
    // saved by the user and through the auto-save's copy. Before, the
    // region's settings were not in the file at all (only the space between
    // paragraphs and the drop-in picture size, in a section of their own).
    void theTextRegionKeepsItsSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("throughCopy");
        for (const char* setting : {"symbols hidden", "symbols in black and white", "skin tone", "symbol line colour",
                                    "plurals not shown", "pronouns not shown", "space between paragraphs",
                                    "drop-in picture size"}) {
            QTest::addRow("%s, saved", setting) << QString::fromLatin1(setting) << false;
            QTest::addRow("%s, auto-saved copy", setting) << QString::fromLatin1(setting) << true;
        }
    }
    void theTextRegionKeepsItsSettings()
    {
        QFETCH(QString, setting);
        QFETCH(bool, throughCopy);
        WStageTestServices services;
        WEnvironmentFiles files;
        const QString path = m_tmp.filePath(QStringLiteral("region-%1.env").arg(++m_run));
        // What the region shows after the change, read the same way from the
        // region written and from the one read back.
        const auto shown = [&setting](const WSubdocument& region) -> QVariant {
            if (setting == QLatin1String("symbols hidden"))
                return region.seeSymbols();
            if (setting == QLatin1String("symbols in black and white"))
                return region.seeInColor();
            if (setting == QLatin1String("skin tone"))
                return region.skinTone();
            if (setting == QLatin1String("symbol line colour"))
                return region.symbolLineColour();
            if (setting == QLatin1String("plurals not shown"))
                return region.seePlurals();
            if (setting == QLatin1String("pronouns not shown"))
                return region.seePronouns();
            if (setting == QLatin1String("space between paragraphs"))
                return region.ipLeading();
            return region.dropInGrSize();
        };
        auto source = twoStageEnvironment();
        setText(*source, QStringLiteral("the red bus"));
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(source.get());
        const QVariant before = shown(*body);
        if (setting == QLatin1String("symbols hidden"))
            body->setSeeSymbols(false);
        else if (setting == QLatin1String("symbols in black and white"))
            body->setSeeInColor(!body->seeInColor());
        else if (setting == QLatin1String("skin tone"))
            body->setSkinTone(body->skinTone() == 3 ? 4 : 3);
        else if (setting == QLatin1String("symbol line colour"))
            body->setSymbolLineColour(QColor(200, 10, 10));
        else if (setting == QLatin1String("plurals not shown"))
            body->setSeePlurals(false);
        else if (setting == QLatin1String("pronouns not shown"))
            body->setSeePronouns(false);
        else if (setting == QLatin1String("space between paragraphs"))
            body->setIPLeadingDirect(body->ipLeading() == 40 ? 50 : 40);
        else
            body->setDropInGrSize(77);
        const QVariant changed = shown(*body);
        QVERIFY2(changed != before, "the row changes the setting");
        QString error;
        if (throughCopy) {
            WEnvironmentSerializerThread thread(path, new WFastEnvironmentCopy(*source, true), true);
            QSignalSpy finished(&thread, &QThread::finished);
            thread.start();
            QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
            QVERIFY2(thread.saved(), qPrintable(thread.errorString()));
        } else {
            QVERIFY2(files.saveDocument(source.get(), path, QStringLiteral("Quillpage"), error), qPrintable(error));
        }
        QCOMPARE(savedWords(path), QStringLiteral("the red bus"));

        auto into = twoStageEnvironment();
        QVERIFY2(files.loadDocument(into.get(), path, error), qPrintable(error));
        QCOMPARE(textOf(into.get()), QStringLiteral("the red bus"));
        WSubdocument* loaded = WEnvironmentFiles::ensureTextBody(into.get());
        QCOMPARE(shown(*loaded), changed);
        // The region still fills its page's margins.
        QCOMPARE(loaded->geometry(), into->documentWidget()->desktop()->page(0)->marginRect());
    }

    // A document saved by an earlier build keeps its text in a section of
    // its own beside the desktop (the words, each paragraph's settings and
    // the region's space between paragraphs and drop-in picture size): it
    // opens with all of them, and saved again it takes the present form
    // with nothing lost.
    void aDocumentOfTheEarlierFormStillOpens()
    {
        WStageTestServices services;
        WEnvironmentFiles files;
        const QString path = m_tmp.filePath(QStringLiteral("earlier-%1.qpdoc").arg(++m_run));
        const auto paragraph = [](int align, bool bullet) {
            return QByteArray("<paraData><WordWrap>0</WordWrap><Align>") + QByteArray::number(align)
                   + "</Align><TextOnTop>n</TextOnTop><IndentL>0</IndentL><IndentR>0</IndentR>"
                     "<LeadingH>1</LeadingH><LeadingV>1</LeadingV><GrAlign>0</GrAlign><RetStart>n</RetStart>"
                     "<RetEnd>n</RetEnd><TabCols>8</TabCols><Bullet>"
                   + (bullet ? "y" : "n") + "</Bullet><Indent>0</Indent><IndentHand>0</IndentHand></paraData>";
        };
        const QByteArray section =
            "<cml><body>"
            "<cp><cs><cmap><text>an</text></cmap><cmap><text>old</text></cmap><cmap><text>list</text></cmap></cs></cp>"
            "<cp><cs><cmap><text>kept</text></cmap><cmap><text>centred</text></cmap></cs></cp>"
            "</body></cml>"
            + paragraph(0, true) + paragraph(1, false)
            + "<regionData><LeadingIP>40</LeadingIP><DropGrSz>77</DropGrSz></regionData>";
        {
            WDocumentXmlSerializer out;
            out.beginSave(QStringLiteral("Quillpage"), QString());
            // The desktop of those files has no child.
            WDesktop desktop(nullptr);
            out.addDocument(desktop, QString(), QString());
            out.addTopLevelSection(QStringLiteral("TextBody"), section);
            QVERIFY(out.saveFile(path));
        }
        QCOMPARE(savedWords(path), QStringLiteral("older section"));

        auto into = twoStageEnvironment();
        QString error;
        QVERIFY2(files.loadDocument(into.get(), path, error), qPrintable(error));
        const auto check = [](WEnvironment* e) {
            QCOMPARE(textOf(e), QStringLiteral("an old list|kept centred"));
            WSubdocument* body = WEnvironmentFiles::ensureTextBody(e);
            const QList<WParagraph*> paragraphs = body->listParagraphs();
            QCOMPARE(paragraphs.size(), 2);
            QCOMPARE(paragraphs.at(0)->bullet(), true);
            QCOMPARE(int(paragraphs.at(1)->align()), int(nsParagraph::AlignCentre));
            QCOMPARE(body->ipLeading(), 40);
            QCOMPARE(body->dropInGrSize(), 77);
        };
        check(into.get());
        if (QTest::currentTestFailed())
            return;

        const QString again = m_tmp.filePath(QStringLiteral("earlier-%1-again.qpdoc").arg(m_run));
        QVERIFY2(files.saveDocument(into.get(), again, QStringLiteral("Quillpage"), error), qPrintable(error));
        QCOMPARE(savedWords(again), QStringLiteral("an old list kept centred"));
        auto reopened = twoStageEnvironment();
        QVERIFY2(files.loadDocument(reopened.get(), again, error), qPrintable(error));
        check(reopened.get());
    }

    // The archive keeps the words of every text region out of the DOM when
    // it is read (they are most of the file), the text of cells too, and
    // hands them to the region straight as XML: what is read is what was
    // written, through both paths.
    void wordsKeptOutOfTheDomReadTheSame()
    {
        WStageTestServices services;
        WEnvironmentFiles files;
        const QString path = m_tmp.filePath(QStringLiteral("kept-%1.env").arg(++m_run));
        {
            auto source = twoStageEnvironment();
            setText(*source, QStringLiteral("words & <signs> \"quoted\" kept"));
            QString error;
            QVERIFY2(files.saveEnvironment(source.get(), path, QStringLiteral("Quillpage"), error), qPrintable(error));
        }
        QString kept;
        QString built;
        for (bool keep : {true, false}) {
            WEnvironmentXmlSerializer in;
            if (!keep)
                in.setElementsKeptAsXml({});
            QString title, version;
            QVERIFY(in.beginLoad(path, title, version));
            const QDomElement words = regionWords(in);
            QVERIFY(!words.isNull());
            // Kept, the element holds only its marker.
            QCOMPARE(words.firstChildElement().isNull(), keep);
            QCOMPARE(in.keptXml(words).isEmpty(), !keep);
            auto into = std::make_unique<WEnvironment>(true);
            QString error;
            QVERIFY2(WEnvironmentFiles::loadTextBody(into.get(), in, error), qPrintable(error));
            (keep ? kept : built) = textOf(into.get());
        }
        QCOMPARE(kept, QStringLiteral("words & <signs> \"quoted\" kept"));
        QCOMPARE(built, kept);
    }

    // A picture given to a word (a recoloured symbol, a picture dropped on
    // it) lives in an entry of the document's own wordlist: the saved file
    // carries that entry with its picture, and the document opened again
    // finds the word's picture in its own wordlist. The word used to name
    // the entry by the file's fixed identifier while the document was open,
    // so the save left the entry out and the word came back without a
    // picture.
    void aWordsOwnPictureTravelsWithTheDocument()
    {
        WStageTestServices services;
        WPrivateListsOnly wordlists;
        WEnvironmentFiles files;
        QString error;
        const QString picture = m_tmp.filePath(QStringLiteral("blue cat.svg"));
        const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                             "<rect width=\"20\" height=\"20\" fill=\"blue\"/></svg>");
        {
            QFile f(picture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(svg);
        }
        const QString path = m_tmp.filePath(QStringLiteral("own-picture-%1.env").arg(++m_run));
        auto source = twoStageEnvironment();
        setText(*source, QStringLiteral("my cat sat"));
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(source.get());
        body->setWordlistStore(&source->wordlistStore());
        QTRY_COMPARE(body->listParagraphs().value(0) ? body->listParagraphs().at(0)->listPicwords().size() : 0, 3);
        WText* cat = body->listParagraphs().at(0)->listPicwords().at(1)->listTexts().first();
        WUserGraphic dropped;
        dropped.setFilename(picture);
        dropped.setSymbolGraphic(true);
        QString drop;
        WXmlSerializer::serializeDrawables(drop, {QPointer<WDrawable>(&dropped)});
        QUndoStack stack;
        stack.push(new nsCmdSubdocument::WCmdReplaceSymbol(WCursorPosition(cat, 0), drop));
        QCOMPARE(source->wordlistStore().customWordlist().size(), 1);
        const WWordlistEntry given = source->wordlistStore().customWordlist().first();
        QVERIFY2(files.saveDocument(source.get(), path, QStringLiteral("Quillpage"), error), qPrintable(error));
        const QString saved = savedForm(path);
        QVERIFY2(saved.contains(given.uuid().toString()) && saved.contains(QLatin1String("<customEntries")),
                 "the file carries the word's entry");

        auto into = twoStageEnvironment();
        QVERIFY2(files.loadDocument(into.get(), path, error), qPrintable(error));
        const QList<WWordlistEntry> loaded = into->wordlistStore().customWordlist();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().uuid(), given.uuid());
        QCOMPARE(loaded.first().customGraphics().size(), 1);
        QCOMPARE(loaded.first().customGraphics().first().data(), svg);
        QVERIFY2(into->getUsedWordlistEntries().contains(
                     qMakePair(into->wordlistStore().evanescentWordlistId(), given.uuid())),
                 "the word names the entry in the opened document's own wordlist");

        // The picture the word is drawn with, by the name a symbolisation
        // gives it there, comes from that entry while the opened document
        // is the current one. It was looked for only under the fixed
        // identifier, and the word showed no picture.
        WResourceCache cache;
        QVERIFY(cache.initialise());
        WServiceRegistry::provide<WResourceCache>(&cache);
        std::unique_ptr<WGUIListKeeper> keeper;
        if (!WListKeeper::mgr())
            keeper = std::make_unique<WGUIListKeeper>(nullptr);
        const WGUIListKeeper::StoreFinder finder = WGUIListKeeper::environmentStoreFinder();
        s_opened = into.get();
        WGUIListKeeper::setEnvironmentStoreFinder(
            []() -> WLocalWordlistStore* { return s_opened ? &s_opened->wordlistStore() : nullptr; });
        const auto restore = qScopeGuard([&] {
            WGUIListKeeper::setEnvironmentStoreFinder(finder);
            s_opened = nullptr;
            WServiceRegistry::withdraw<WResourceCache>(&cache);
        });
        const QString drawn = into->wordlistStore().evanescentWordlistId().toString() + given.uuid().toString()
                              + loaded.first().customGraphics().first().uuid().toString();
        WSymbolPictureSource pictures;
        QCOMPARE(pictures.naturalSize(drawn), QSize(20, 20));
    }

private:
    QTemporaryDir m_tmp;
    int m_run = 0;
    QString m_applicationName;
};

PARLANCE_TEST(tst_EnvironmentFiles)
#include "tst_EnvironmentFiles.moc"
