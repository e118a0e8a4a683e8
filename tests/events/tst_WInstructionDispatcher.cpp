/*
 * Runs parsed instructions through a dispatcher and checks what reaches the targets. A line
 * becomes an instruction, the dispatcher looks up its target by object name or by the words
 * "_self" and "_library", and then calls a method, sets a property or sleeps. Most tests use a
 * probe object that notes each call in a journal, so both the effect and the order can be
 * compared. Probes are children of the application object, because that is one of the places
 * searched for names; the widgets of top-level windows are another.
 */
#include "parlancore.h"
#include "WInstructionDispatcher.h"
#include "WTestRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

// A target that writes every call it receives into its journal.
class InstructionProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double level READ level WRITE setLevel)
    Q_PROPERTY(QString tag READ tag WRITE setTag)
public:
    // The object name is what instructions address, so a probe without it could not be found.
    explicit InstructionProbe(const QString& name, QObject* parent = nullptr) : QObject(parent)
    {
        setObjectName(name);
    }

    QStringList journal;
    // Both are needed by queueMore() alone, and dispatcher must be set before that slot is called.
    WInstructionDispatcher* dispatcher = nullptr;
    WInstructionList more;

    double level() const { return m_level; }
    // Setting a property is noted as well, which shows that the declared property was written and
    // not a dynamic one of the same name.
    void setLevel(double level)
    {
        m_level = level;
        journal << QStringLiteral("level %1").arg(level);
    }
    QString tag() const { return m_tag; }
    void setTag(const QString& tag)
    {
        m_tag = tag;
        journal << QStringLiteral("tag ") + tag;
    }

public slots:
    void record(const QString& text) { journal << QStringLiteral("record ") + text; }
    void add(int whole, double part) { journal << QStringLiteral("add %1 %2").arg(whole).arg(part); }
    void mark() { journal << QStringLiteral("mark"); }
    void flag(bool on, uint count) { journal << QStringLiteral("flag %1 %2").arg(on).arg(count); }
    void sized(const QFont& font) { journal << QStringLiteral("font %1").arg(font.pointSize()); }
    // The slot fits the "takeFloat" row exactly, yet that row expects an empty journal: float is
    // not among the argument types the dispatcher passes on.
    void takeFloat(float value) { journal << QStringLiteral("float %1").arg(value); }
    // Called by a running instruction, so this enters executeInstructions() again before the outer
    // call has returned.
    void queueMore()
    {
        journal << QStringLiteral("queued");
        dispatcher->executeInstructions(more);
    }

private:
    double m_level = 0;
    QString m_tag;
};

class tst_WInstructionDispatcher : public QObject
{
    Q_OBJECT

    std::unique_ptr<WInstructionDispatcher> m_dispatcher;

    // The application object instructions address as "_library": the
    // library's own when there is one.
    static QApplication* library() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

    // All lines get the same self object, which may be null when no line addresses "_self".
    static WInstructionList parse(QObject* self, const QStringList& lines)
    {
        WInstructionList list;
        for (const QString& line : lines)
            list.append(WInstruction::fromString(self, line));
        return list;
    }

private slots:
    // Each test and each data row starts with a new dispatcher, so nothing queued earlier can run
    // in it.
    void init() { m_dispatcher = std::make_unique<WInstructionDispatcher>(parlancore::pcl); }
    void cleanup() { m_dispatcher.reset(); }

    void runsOnNamedTarget_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("journal");

        QTest::newRow("string argument") << R"(callMethod probe "record" "QString" "Hello")"
                                         << QStringList{"record Hello"};
        // After the method name the arguments come in pairs of type and value. The quoted "3" and
        // "2.5" are text and are converted to int and double for the call.
        QTest::newRow("two typed arguments from text")
            << R"(callMethod probe "add" "int" "3" "double" "2.5")" << QStringList{"add 3 2.5"};
        // Unquoted numbers are parsed as doubles, so here 4.0 has to become the int 4.
        QTest::newRow("two typed arguments from numbers")
            << R"(callMethod probe "add" "int" 4 "double" 0.5)" << QStringList{"add 4 0.5"};
        // The slot is declared with uint; "unsigned int" must find it all the same.
        QTest::newRow("normalised type names") << R"(callMethod probe "flag" "bool" 1 "unsigned int" 7)"
                                               << QStringList{"flag 1 7"};
        QTest::newRow("no arguments") << R"(callMethod probe "mark")" << QStringList{"mark"};
        // The type is given but its value is not, so the slot receives an empty string and notes
        // "record " with nothing after the blank.
        QTest::newRow("missing value is the default") << R"(callMethod probe "record" "QString")"
                                                      << QStringList{"record "};
        // The text "Sans,14" becomes a QFont, whose point size of 14 is noted.
        QTest::newRow("gui value type") << R"(callMethod probe "sized" "QFont" "Sans,14")" << QStringList{"font 14"};
        QTest::newRow("unknown method") << R"(callMethod probe "nothing")" << QStringList{};
        // record() exists but takes a QString; a method is chosen by name and types together, so
        // nothing is called.
        QTest::newRow("signature does not match") << R"(callMethod probe "record" "int" 5)" << QStringList{};
        QTest::newRow("type not passed on") << R"(callMethod probe "takeFloat" "float" 1.5)" << QStringList{};
        QTest::newRow("no method name") << "callMethod probe" << QStringList{};
        QTest::newRow("property from number") << R"(setProperty probe "level" 2.5)" << QStringList{"level 2.5"};
        QTest::newRow("property from percent word") << R"(setProperty probe "tag" %user%)"
                                                    << QStringList{"tag %user%"};
        // An instruction that cannot be carried out leaves the journal empty, whether its command,
        // target or method is the unknown part.
        QTest::newRow("commands are case-sensitive") << R"(setproperty probe "level" 1)" << QStringList{};
        QTest::newRow("unknown command") << R"(paint probe "level" 1)" << QStringList{};
        QTest::newRow("unknown target") << R"(callMethod nobody "mark")" << QStringList{};
    }

    void runsOnNamedTarget()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, journal);

        // The probe dies at the end of the test and thereby leaves the application's children, so
        // the next row finds no second one.
        InstructionProbe probe(QStringLiteral("probe"), library());
        m_dispatcher->executeInstructions(parse(nullptr, {line}));
        QCOMPARE(probe.journal, journal);
    }

    void findTargets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("found"); // journal names of what is found

        QTest::newRow("_self") << "_self" << QStringList{"self"};
        QTest::newRow("_library") << "_library" << QStringList{"library"};
        // The order counts: first the application's descendants, nested ones included, then the
        // widgets inside top-level windows.
        QTest::newRow("every object of the name, library first")
            << "twin" << QStringList{"twin under library", "twin under nested", "twin in window"};
        // The window bears this name, but only what lies inside top-level widgets is compared.
        QTest::newRow("top-level widgets themselves are not tested") << "window" << QStringList{};
        QTest::newRow("nothing of that name") << "nobody" << QStringList{};
        // Several objects here have no name; an empty name must not match them.
        QTest::newRow("an empty name names nothing") << "" << QStringList{};
    }

    void findTargets()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, found);

        QObject self;
        self.setProperty("label", QStringLiteral("self"));
        library()->setProperty("label", QStringLiteral("library"));

        QObject underLibrary(library());
        underLibrary.setObjectName(QStringLiteral("twin"));
        underLibrary.setProperty("label", QStringLiteral("twin under library"));
        // The holder has no name and no label, so it would show up as an empty string if it were
        // found by mistake.
        QObject holder(library());
        QObject nested(&holder);
        nested.setObjectName(QStringLiteral("twin"));
        nested.setProperty("label", QStringLiteral("twin under nested"));
        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        QWidget inner(&window);
        QWidget inWindow(&inner);
        inWindow.setObjectName(QStringLiteral("twin"));
        inWindow.setProperty("label", QStringLiteral("twin in window"));

        QStringList labels;
        for (QObject* object : WInstructionDispatcher::findTargets(&self, name))
            labels << object->property("label").toString();
        // An invalid value removes the dynamic property. This comes before the comparison, which
        // leaves the function when it fails.
        library()->setProperty("label", QVariant());
        QCOMPARE(labels, found);
    }

    void selfAndLibrary()
    {
        // A number gives a double value.
        QObject self;
        m_dispatcher->executeInstructions(parse(&self, {R"(setProperty _self "enabled" 0)"}));
        QCOMPARE(self.property("enabled").metaType().id(), int(QMetaType::Double));
        QCOMPARE(self.property("enabled").toDouble(), 0.0);

        QApplication& app = *library();
        const QString sheet = app.styleSheet();
        m_dispatcher->executeInstructions(parse(&self, {R"(callMethod _library "setStyleSheet" "QString" "QToolTip{}")",
                                                        R"(setProperty _library "instructionMark" "set")"}));
        // Results are read first and the application restored next, so a failed comparison cannot
        // leave the style sheet behind for other tests.
        const QString applied = app.styleSheet();
        const QVariant mark = app.property("instructionMark");
        app.setStyleSheet(sheet);
        app.setProperty("instructionMark", QVariant());
        QCOMPARE(applied, QStringLiteral("QToolTip{}"));
        QCOMPARE(mark.toString(), QStringLiteral("set"));
    }

    void everyTargetOfTheName()
    {
        InstructionProbe first(QStringLiteral("probe"), library());
        QWidget window;
        QLineEdit edit(&window);
        edit.setObjectName(QStringLiteral("probe"));
        // Owned and deleted by the first probe. As its child it also shows that the search goes on
        // below an object that already matched.
        auto* second = new InstructionProbe(QStringLiteral("probe"), &first);

        // Both probes lack setText(), so that call passes them by and changes the line edit. The
        // tag then reaches all three, as a dynamic property on the line edit, which declares none.
        m_dispatcher->executeInstructions(
            parse(nullptr, {R"(callMethod probe "setText" "QString" "typed")", R"(setProperty probe "tag" "t")"}));
        QCOMPARE(first.journal, QStringList{"tag t"});
        QCOMPARE(second->journal, QStringList{"tag t"});
        QCOMPARE(edit.text(), QStringLiteral("typed"));
        QCOMPARE(edit.property("tag").toString(), QStringLiteral("t"));
    }

    void listQueuedFromAnInstructionRunsAfterTheCurrentOne()
    {
        InstructionProbe probe(QStringLiteral("probe"), library());
        probe.dispatcher = m_dispatcher.get();
        probe.more = parse(nullptr, {R"(callMethod probe "record" "QString" "C")"});
        m_dispatcher->executeInstructions(parse(nullptr, {R"(callMethod probe "record" "QString" "A")",
                                                          R"(callMethod probe "queueMore")",
                                                          R"(callMethod probe "record" "QString" "B")"}));
        // The inner list waits for the running one: C comes after B, although it was queued before
        // B ran. All four entries are there when the outer call returns.
        QCOMPARE(probe.journal, (QStringList{"record A", "queued", "record B", "record C"}));

        // The dispatcher is free again for the next list.
        probe.journal.clear();
        m_dispatcher->executeInstructions(parse(nullptr, {R"(callMethod probe "mark")"}));
        QCOMPARE(probe.journal, QStringList{"mark"});
    }

    void queuedCallByNameSurvivesItsSelf()
    {
        InstructionProbe probe(QStringLiteral("probe"), library());
        auto* self = new QObject;
        const WInstructionList list = parse(self, {R"(setProperty _self "gone" 1)",
                                                   R"(callMethod probe "record" "QString" "ran")"});
        // The call is found by name and the list is copied into an event, so nothing runs before
        // the event loop does.
        QVERIFY(QMetaObject::invokeMethod(m_dispatcher.get(), "executeInstructions", Qt::QueuedConnection,
                                          Q_ARG(WInstructionList, list)));
        // Deleted while the call is still waiting. The first instruction then has no target left,
        // and the second must run in spite of that.
        delete self;
        QVERIFY(probe.journal.isEmpty());
        // Keeps the event loop running until the journal matches or the time is up.
        QTRY_COMPARE(probe.journal, QStringList{"record ran"});
    }

    void sleepPauses_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("below");
        // The lower bound is 5 ms under the requested 40 to allow for timer precision; the upper
        // one is wide for slow machines.
        QTest::newRow("pauses") << "sleep _self 40" << 35 << 2000;
        // Taken as 5000 without its sign, this would go beyond the limit of 1000 ms.
        QTest::newRow("negative does not pause") << "sleep _self -5000" << 0 << 1000;
        QTest::newRow("not a number does not pause") << "sleep _self soon" << 0 << 1000;
    }

    void sleepPauses()
    {
        QFETCH(QString, line);
        QFETCH(int, atLeast);
        QFETCH(int, below);
        QElapsedTimer timer;
        timer.start();
        m_dispatcher->executeInstructions(parse(nullptr, {line}));
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed >= atLeast && elapsed < below, QByteArray::number(elapsed));
    }
};

PARLANCE_TEST(tst_WInstructionDispatcher)
#include "tst_WInstructionDispatcher.moc"
