/*
 * Takes commands through their saved XML and back, and edits their settings through the property
 * browser. The round trip runs from saveInBox to loadFromBox, which picks the class from the saved
 * type name and lets the new command read its own items; in between, a test may list the items,
 * remove one or spoil a value. Equality of the commands decides whether anything was lost. A
 * recording target is registered as a service around each test, since link commands report to it.
 * The last tests cover the editors for colours and file names, down to the file line widget used
 * on its own.
 */
#include "CellActionFixture.h"
#include "FilePathManager.h"
#include "QtAbstractPropertyBrowser.h"
#include "QtColorPicker.h"
#include "QtProperty.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WCommandFolders.h"
#include "WConfigurableUserCommand.h"
#include "WDrawableFactory.h"
#include "WFileBrowserLineEdit.h"
#include "WLinkCommand.h"
#include "WLoadDocumentCommand.h"
#include "WNewParagraphCommand.h"
#include "WNewSentenceCommand.h"
#include "WProcessCommand.h"
#include "WSendGraphicSizeCommand.h"
#include "WSendGraphicToParagraphCommand.h"
#include "WSendPredefinedTextCommand.h"
#include "WSendReturnCommand.h"
#include "WSendSymbolSizeCommand.h"
#include "WSendTextColorCommand.h"
#include "WSendTextFontCommand.h"
#include "WServiceRegistry.h"
#include "WSpeakPredefinedTextCommand.h"
#include "WSpeakSentenceCommand.h"
#include "WTestRegistry.h"
#include "WURLCommand.h"
#include "WXmlSerializer.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using nsUserCommand::WConfigurableUserCommand;
using nsUserCommand::WDrawableUserCommand;

namespace {
// The command as a cell's command box keeps it: a "UserCommand" element
// with its index, holding the command's drawable element.
QString saveInBox(const WDrawableUserCommand& command, int index = 0)
{
    // The serializer writes at its current node. The new element is therefore made current before
    // the command writes itself, and the root is put back before the text is taken.
    WXmlSerializer s;
    const QDomElement root = s.currentNode();
    s.setCurrentNode(s.addIndexedTag(QStringLiteral("UserCommand"), index));
    command.serialize(s);
    s.setCurrentNode(root);
    return s.toString();
}

// Rebuilds the command the way the box does: by the saved type name.
std::unique_ptr<WDrawableUserCommand> loadFromBox(const QString& xml, bool* loaded, int index = 0)
{
    WXmlSerializer s(xml);
    // An early null return leaves "loaded" as the caller set it. The tests that check the flag
    // start it at the opposite of the expected value, so a load that did not run cannot pass.
    if (!s.isValid() || !s.loadIndexedTag(QStringLiteral("UserCommand"), index))
        return nullptr;
    QList<QDomElement> drawables;
    s.loadChildDrawables(drawables, QString());
    if (drawables.isEmpty())
        return nullptr;
    // The drawable element must be current before its type is read, and it stays current for
    // deserialize, which reads its items from the same place.
    s.setCurrentNode(drawables.first());
    QPointer<WDrawable> made = WDrawableFactory::instance().constructDrawable(s.loadDrawableType(), nullptr);
    // The cast gives null for a drawable that is not a user command, and then null is returned
    // without touching "loaded".
    std::unique_ptr<WDrawableUserCommand> command(qobject_cast<WDrawableUserCommand*>(made.data()));
    if (command)
        *loaded = command->deserialize(s);
    return command;
}

// Tags are returned in document order, which matters because the caller checks positions. If one
// of the outer elements is absent, the null element has no children and the list is empty.
QStringList dataItemNames(const QString& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    const QDomElement drawable =
        doc.documentElement().firstChildElement(QStringLiteral("UserCommand")).firstChildElement(QStringLiteral("Drawable"));
    QStringList names;
    for (QDomElement e = drawable.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// Removes the first direct child with that tag and leaves the other items as saved. The result is
// indented anew, so its text differs from the input in more than the removed item.
QString withoutItem(const QString& xml, const QString& item)
{
    QDomDocument doc;
    doc.setContent(xml);
    QDomElement drawable =
        doc.documentElement().firstChildElement(QStringLiteral("UserCommand")).firstChildElement(QStringLiteral("Drawable"));
    drawable.removeChild(drawable.firstChildElement(item));
    return doc.toString(1);
}
} // namespace

// The saved form of every cell action, the round trip of their settings, and
// their editing in the property browser.
class tst_WCommandSavedForm : public QObject
{
    Q_OBJECT

    RecordingTarget m_target;

private slots:
    // One target object serves the whole class. These two functions register and withdraw it
    // around each test and do not empty what it has recorded.
    void init() { WServiceRegistry::provide<WCellActionTarget>(&m_target); }
    void cleanup() { WServiceRegistry::withdraw<WCellActionTarget>(&m_target); }

    // Every class: its type name, the base items first, and a load that
    // gives an equal command.
    void everyClassSavesItsFrame()
    {
        for (const QString& key : WDrawableFactory::instance().registeredNames()) {
            if (!key.startsWith(QStringLiteral("nsUserCommand::")))
                continue;
            QPointer<WDrawable> made = WDrawableFactory::instance().constructDrawable(key, nullptr);
            std::unique_ptr<WDrawableUserCommand> command(qobject_cast<WDrawableUserCommand*>(made.data()));
            const QString xml = saveInBox(*command);
            QVERIFY2(xml.contains(QStringLiteral("type=\"") + key + QLatin1Char('"')), qPrintable(key));
            const QStringList items = dataItemNames(xml);
            QVERIFY2(items.size() >= 2 && items.at(0) == QLatin1String("Geometry") && items.at(1) == QLatin1String("id"),
                     qPrintable(key));
            // The saved frame depends on the base class. A configurable command has the geometry,
            // the id and two selection flags, in that order, and its own settings may follow,
            // hence "at least 4". Any other command has exactly the first two items, so a setting
            // added to such a class fails here.
            if (qobject_cast<WConfigurableUserCommand*>(command.get())) {
                QVERIFY2(items.size() >= 4 && items.at(2) == QLatin1String("userSelected")
                             && items.at(3) == QLatin1String("forceUserSelection"),
                         qPrintable(key + QLatin1Char(' ') + items.join(QLatin1Char(','))));
            } else {
                QVERIFY2(items.size() == 2, qPrintable(key));
            }
            bool loaded = false;
            auto copy = loadFromBox(xml, &loaded);
            QVERIFY2(copy, qPrintable(key));
            QVERIFY2(loaded, qPrintable(key));
            QVERIFY2(*copy == *command, qPrintable(key));
        }
    }

    // Settings survive the round trip and make the command differ from a
    // fresh one.
    void settingsRoundTrip_data()
    {
        QTest::addColumn<int>("kind");
        // The position in this array is the "kind" that the switch below reads: 13 names give the
        // kinds 0 to 12. A new case needs its name at the same position, or the rows are labelled
        // wrongly.
        const char* names[] = {"return", "pre-defined text", "graphic alignment", "link", "web page", "program",
                               "colour", "font", "symbol size", "sentence", "paragraph", "speech text", "file"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void settingsRoundTrip()
    {
        QFETCH(int, kind);
        const QUuid grid = QUuid::createUuid();
        // The target lists the grid before the link command to it is constructed.
        m_target.stackables = {{QStringLiteral("Animals"), grid}};
        std::unique_ptr<WDrawableUserCommand> command;
        switch (kind) {
        // Each case has to move a setting away from its constructed value, as the comparison with
        // a fresh command demands. A return starts out conditional, so false is the change here.
        case 0: { auto* c = new nsUserCommand::WSendReturnCommand; c->setIsConditional(false); c->setSpeakAfterSend(true); command.reset(c); break; }
        // The text mixes markup characters with "]]>", the end mark of a CDATA section. It comes
        // back whole only if the writer escapes or splits it properly.
        case 1: { auto* c = new nsUserCommand::WSendPredefinedTextCommand; c->setTextToSend(QStringLiteral("a <b> & ]]> c")); command.reset(c); break; }
        case 2: { auto* c = new nsUserCommand::WSendGraphicToParagraphCommand; c->setAlignment(2); command.reset(c); break; }
        case 3: { command.reset(new nsUserCommand::WLinkCommand(grid, nullptr)); break; }
        case 4: { auto* c = new nsUserCommand::WURLCommand; c->setURL(QStringLiteral("www.example.org")); command.reset(c); break; }
        case 5: { auto* c = new nsUserCommand::WProcessCommand; c->setProcess(QStringLiteral("/usr/bin/true")); command.reset(c); break; }
        // The alpha of 40 makes the colour translucent, so a saved form with red, green and blue
        // alone would load as a different QColor.
        case 6: { auto* c = new nsUserCommand::WSendTextColorCommand; c->setColor(QColor(10, 20, 30, 40)); command.reset(c); break; }
        case 7: { auto* c = new nsUserCommand::WSendTextFontCommand; c->setFont(QFont(QStringLiteral("DejaVu Serif"))); command.reset(c); break; }
        case 8: { auto* c = new nsUserCommand::WSendSymbolSizeCommand; c->setSizeSetting(60); command.reset(c); break; }
        case 9: { auto* c = new nsUserCommand::WNewSentenceCommand; c->setTerminator(2); command.reset(c); break; }
        case 10: { auto* c = new nsUserCommand::WNewParagraphCommand; c->setTerminator(1); c->setIsConditional(true); command.reset(c); break; }
        case 11: { auto* c = new nsUserCommand::WSpeakPredefinedTextCommand; c->setTextToSpeak(QStringLiteral("Hello")); command.reset(c); break; }
        case 12: { auto* c = new nsUserCommand::WLoadDocumentCommand; c->setFilename(QStringLiteral("/x/y.pdoc")); command.reset(c); break; }
        }
        std::unique_ptr<WDrawable> fresh(command->createOneOf(nullptr));
        // Without this check a setter that does nothing would go unnoticed, since two commands
        // with default settings are equal after the round trip as well.
        QVERIFY(!(*command == *qobject_cast<WDrawableUserCommand*>(fresh.get())));
        bool loaded = false;
        auto copy = loadFromBox(saveInBox(*command), &loaded);
        QVERIFY(loaded);
        QVERIFY(*copy == *command);
        // The command and its loaded copy are both still alive at this point, and the target has
        // recorded two links.
        if (kind == 3)
            QCOMPARE(m_target.links.size(), 2);
    }

    // A missing item keeps the field as constructed and reports failure; the
    // command is still made.
    void missingItems_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("item");
        // This flag is one of the items shared by the configurable commands; the rows below remove
        // items that belong to the particular class.
        QTest::newRow("base flag") << "WSendReturnCommand" << "forceUserSelection";
        QTest::newRow("speech text") << "WSpeakPredefinedTextCommand" << "userSpeechText";
        QTest::newRow("web address") << "WURLCommand" << "url";
        QTest::newRow("alignment") << "WSendGraphicToParagraphCommand" << "align";
        QTest::newRow("terminator") << "WNewSentenceCommand" << "sentenceTerminator";
    }
    void missingItems()
    {
        QFETCH(QString, className);
        QFETCH(QString, item);
        QPointer<WDrawable> made =
            WDrawableFactory::instance().constructDrawable(WDrawableFactory::userCommandKey(className), nullptr);
        // The command stays as constructed on purpose. Its copy keeps the constructed value for
        // the missing item, so the two can still be equal although the load reports failure.
        std::unique_ptr<WDrawableUserCommand> command(qobject_cast<WDrawableUserCommand*>(made.data()));
        const QString xml = withoutItem(saveInBox(*command), item);
        // Makes sure that the item is really gone; otherwise the load would have nothing to
        // complain about.
        QVERIFY(!xml.contains(QLatin1Char('<') + item + QLatin1Char('>')));
        bool loaded = true;
        auto copy = loadFromBox(xml, &loaded);
        QVERIFY(copy);
        QVERIFY(!loaded);
        QVERIFY(*copy == *command);
    }

    void sizeItemThatIsNotANumber()
    {
        nsUserCommand::WSendGraphicSizeCommand command;
        QString xml = saveInBox(command);
        // This relies on a fresh command saving its size as exactly 50 in this form. If the
        // default changed, nothing would be replaced, the load would succeed and the test would
        // fail at the flag.
        xml.replace(QStringLiteral("<graphicsize>50</graphicsize>"), QStringLiteral("<graphicsize>big</graphicsize>"));
        bool loaded = true;
        auto copy = loadFromBox(xml, &loaded);
        QVERIFY(!loaded);
        // An unreadable number is treated differently from a missing item: the size becomes 0 and
        // does not keep the constructed 50.
        QCOMPARE(qobject_cast<nsUserCommand::WSendGraphicSizeCommand*>(copy.get())->sizeSetting(), 0);
    }

    // A forced choice stays made after saving: "userSelected" is saved.
    void forcedChoiceSurvivesSaving()
    {
        nsUserCommand::WSendSymbolSizeCommand command;
        // A fresh symbol size command is not valid until a choice has been made. Creating the
        // property browser counts as that choice, even if no value is changed.
        QVERIFY(!command.isValid());
        std::unique_ptr<QtAbstractPropertyBrowser> browser(command.createPropertyBrowser(nullptr));
        QVERIFY(browser);
        QVERIFY(command.isValid());
        bool loaded = false;
        auto copy = loadFromBox(saveInBox(command), &loaded);
        // No browser was opened for the copy, so its validity can come only from the saved flag.
        QVERIFY(qobject_cast<WConfigurableUserCommand*>(copy.get())->isValid());
    }

    // Editing in the browser changes the command and reports the change.
    void browserEditsTheCommand()
    {
        nsUserCommand::WSendReturnCommand command;
        // The spy is in place before the browser is created. The single signal counted at the end
        // therefore also shows that building the properties does not report a change.
        QSignalSpy changed(&command, &WDrawableUserCommand::dataChanged);
        std::unique_ptr<QtAbstractPropertyBrowser> browser(command.createPropertyBrowser(nullptr));
        QVERIFY(command.userSelected());
        QtProperty* root = command.rootProperty();
        QCOMPARE(root->propertyName(), QStringLiteral("Send a return"));
        QCOMPARE(root->subProperties().size(), 1);
        // The static cast is possible because the setting is a variant property; a property from
        // another manager, such as the file name further down, must not be cast like this.
        auto* nonBlank = static_cast<QtVariantProperty*>(root->subProperties().first());
        QCOMPARE(nonBlank->propertyName(), QStringLiteral("Only for non-blank lines"));
        QVERIFY(nonBlank->value().toBool());
        QVERIFY(browser->editorFor(nonBlank));
        // Setting the property goes through its manager to the command, the same way as an edit
        // made in the browser.
        nonBlank->setValue(false);
        QVERIFY(!command.isConditional());
        QCOMPARE(changed.count(), 1);
    }

    void speechWithoutSettingsHasNoBrowser()
    {
        nsUserCommand::WSpeakSentenceCommand command;
        // Null means that there is nothing to edit. The request still marks the command as
        // selected, which leaves it valid without any dialog.
        QVERIFY(!command.createPropertyBrowser(nullptr));
        QVERIFY(command.userSelected());
        QVERIFY(command.isValid());
    }

    // Colours are edited with the picker that keeps its swatch when disabled.
    void colourPropertyUsesThePicker()
    {
        nsUserCommand::WSendTextColorCommand command;
        std::unique_ptr<QtAbstractPropertyBrowser> browser(command.createPropertyBrowser(nullptr));
        // Calling value(0) on an empty list gives null, so a missing property fails the next check
        // instead of reading past the end.
        QtProperty* colour = command.rootProperty()->subProperties().value(0);
        QVERIFY(colour);
        auto* picker = qobject_cast<QtColorPicker*>(browser->editorFor(colour));
        QVERIFY(picker);
        QCOMPARE(picker->disabledAppearance(), 1);
        QCOMPARE(picker->currentColor(), QColor(Qt::black));
        // Both directions are tried: a colour picked in the editor must reach the command, and a
        // value set on the property must reach the open editor.
        picker->setCurrentColor(Qt::red);
        QCOMPARE(command.color(), QColor(Qt::red));
        static_cast<QtVariantProperty*>(colour)->setValue(QColor(Qt::blue));
        QCOMPARE(picker->currentColor(), QColor(Qt::blue));
    }

    // The file name is edited as a file-path property with its dialog
    // settings; the chosen path is stored with its folder marker.
    void filePropertyOfFileCommands()
    {
        QTemporaryDir dir;
        // The user's documents folder is redirected to the temporary one, so a path below it can
        // be recognised and shortened to its marker.
        WCommandFolders::setOverride(WDir::UserDocuments, dir.path());
        nsUserCommand::WLoadDocumentCommand command;
        std::unique_ptr<QtAbstractPropertyBrowser> browser(command.createPropertyBrowser(nullptr));
        QtProperty* file = command.rootProperty()->subProperties().value(0);
        QVERIFY(file);
        QCOMPARE(file->propertyName(), QStringLiteral("File name"));
        auto* paths = qobject_cast<FilePathManager*>(file->propertyManager());
        QVERIFY(paths);
        QCOMPARE(paths->fileDialogTitle(file), QStringLiteral("Choose a file to load"));
        QVERIFY(!paths->isSaveMode(file));
        QVERIFY(qobject_cast<WFileBrowserLineEdit*>(browser->editorFor(file)));
        // The file is not created anywhere in this test, so storing a path does not depend on its
        // existence. With the folder replaced by the marker, the temporary path plus "/a.pdoc"
        // becomes "$(UserDir)/a.pdoc".
        paths->setValue(file, dir.path() + QStringLiteral("/a.pdoc"));
        QCOMPARE(command.storedFilename(), QStringLiteral("$(UserDir)/a.pdoc"));
        // The override is set by a static call and is not tied to this command, so it has to be
        // taken back for the tests that follow.
        WCommandFolders::clearOverrides();
    }

    void fileBrowserLineShowsPathRelativeToStart()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("a"));
        // The file must exist on disk, because outside save mode the line edit refuses a path to a
        // missing file, as shown further down.
        QFile f(dir.path() + QStringLiteral("/a/b.png"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        WFileBrowserLineEdit edit;
        edit.setStartDirectory(dir.path());
        edit.setLineEditDisplayMode(WFileBrowserLineEdit::RelativeIfInStartDirectory);
        edit.setFilePath(dir.path() + QStringLiteral("/a/b.png"));
        QCOMPARE(edit.textField()->text(), QDir::toNativeSeparators(QStringLiteral("a/b.png")));
        // Changing the display mode rewrites the text of the path already held; the path is not
        // set a second time.
        edit.setLineEditDisplayMode(WFileBrowserLineEdit::AbsolutePath);
        QCOMPARE(edit.textField()->text(), QDir::toNativeSeparators(dir.path() + QStringLiteral("/a/b.png")));
        // A missing file clears both the text and the path. The earlier valid path is not kept.
        edit.setFilePath(dir.path() + QStringLiteral("/missing.png"));
        QCOMPARE(edit.textField()->text(), QString());
        QCOMPARE(edit.filePath(), QString());
        // In save mode the file may still be missing, since it is yet to be written. The display
        // mode is still the absolute one set above.
        edit.setSaveMode(true);
        edit.setFilePath(dir.path() + QStringLiteral("/new.wav"));
        QCOMPARE(edit.textField()->text(), QDir::toNativeSeparators(dir.path() + QStringLiteral("/new.wav")));
    }
};

PARLANCE_TEST(tst_WCommandSavedForm)
#include "tst_WCommandSavedForm.moc"
