#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WDesktopWidget.h"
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
#include "WEnvironmentSerializerThread.h"
#include "WEnvironmentXmlSerializer.h"
#include "WFastEnvironmentCopy.h"
#include "WLocalWordlistStore.h"
#include "WLegacyEnvironmentLoader.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTray.h"
#include "WTrayButton.h"

#include <QDirIterator>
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
    QString title, version;
    if (!in.beginLoad(path, title, version))
        return count;
    for (QDomElement c = in.rootNode().firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        ++count[c.tagName()];
    return count;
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
// environment is shown in).
QString savedForm(const QString& path)
{
    WEnvironmentXmlSerializer in;
    // The whole file in the DOM, the text too.
    in.setSectionsKeptAsXml({});
    QString title, version;
    if (!in.beginLoad(path, title, version))
        return QString();
    QStringList lines = in.document().toString().split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { const QString t = line.trimmed();
        return t.startsWith(QLatin1String("<Geometry")) || t.startsWith(QLatin1String("<stageSize"))
            || t.startsWith(QLatin1String("<effectiveRect"));
    });
    return lines.join(QLatin1Char('\n'));
}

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
            source->setHomeStackableId(drinks->guid());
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
        for (const char* part : {"food", "drinks", "tools", "WTrayButton", "StageData", "TextBody"})
            QVERIFY2(first.contains(QLatin1String(part)), part);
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
        QVERIFY(finished.wait(20000));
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
        QVERIFY(finished.wait(20000));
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
        QCOMPARE(found.value(QStringLiteral("TextBody")), 1);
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
        QVERIFY(finished.wait(20000));
        QVERIFY2(thread.saved(), qPrintable(thread.errorString()));

        QCOMPARE(topLevelSections(path).value(QStringLiteral("TextBody")), withText ? 1 : 0);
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

private:
    QTemporaryDir m_tmp;
    int m_run = 0;
    QString m_applicationName;
};

PARLANCE_TEST(tst_EnvironmentFiles)
#include "tst_EnvironmentFiles.moc"
