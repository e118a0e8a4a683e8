/*
 * Feeds XML text to QtLibxmlReader and checks the events, verdict and error message that come
 * back. The static parse() helper builds a new reader for each call, installs one Recorder as
 * content, error and declaration handler, and passes the text on through a QXmlInputSource; the
 * tests then search or compare the Recorder's event lines. Recovery is on unless the caller says
 * otherwise, so broken input is expected to yield what could be read. The tests of readInput() and
 * of the features go past the helper and use the reader directly.
 */
#include "WTestRegistry.h"

#include <QTest>
#include <QXmlDefaultHandler>
#include <QXmlInputSource>

#include "QtLibxmlReader.h"

// The SAX2 reader over libxml2: what handlers receive, in what order, and
// how refusals, malformed input and hostile input end.
class tst_QtLibxmlReader : public QObject
{
    Q_OBJECT

private:
    // Records every event as one line.
    class Recorder : public QXmlDefaultHandler
    {
    public:
        // Lines stand in order of arrival and begin with the kind of event. The tests match them
        // literally, so a change of format here has to be followed in the expected strings.
        QStringList events;
        QString refuseAt;       // startElement of this name answers false
        // Filled by fatalError() alone, so it stays empty when no fatal error is reported.
        QString fatalMessage;
        bool startDocument() override { events << "startDocument"; return true; }
        bool endDocument() override { events << "endDocument"; return true; }
        bool startPrefixMapping(const QString& prefix, const QString& uri) override
        {
            events << "startPrefix " + prefix + "=" + uri;
            return true;
        }
        bool endPrefixMapping(const QString& prefix) override
        {
            events << "endPrefix " + prefix;
            return true;
        }
        bool startElement(const QString& uri, const QString& local, const QString& qName,
                          const QXmlAttributes& atts) override
        {
            // For <x:a xmlns:x='urn:t' x:k='v'> the line is "start urn:t|a|x:a x:k=v"; an element
            // outside any namespace leaves the first field empty, as in "start |b|b".
            QString line = "start " + uri + "|" + local + "|" + qName;
            for (int i = 0; i < atts.count(); ++i)
                line += " " + atts.qName(i) + "=" + atts.value(i);
            events << line;
            // The event is recorded before the answer is given, so a refused element still appears
            // in events. With refuseAt left empty nothing is refused, because an element name is
            // never empty.
            return local != refuseAt;
        }
        bool endElement(const QString& uri, const QString& local, const QString& qName) override
        {
            events << "end " + uri + "|" + local + "|" + qName;
            return true;
        }
        bool characters(const QString& ch) override
        {
            // A SAX parser may deliver one run of text in several calls. Joining the pieces makes
            // the recorded line independent of where the run was cut; any other event in between
            // starts a new text line.
            if (!events.isEmpty() && events.last().startsWith("text "))
                events.last() += ch;
            else
                events << "text " + ch;
            return true;
        }
        bool skippedEntity(const QString& name) override
        {
            events << "skipped " + name;
            return true;
        }
        bool internalEntityDecl(const QString& name, const QString& value) override
        {
            events << "internalEntity " + name + "=" + value;
            return true;
        }
        bool fatalError(const QXmlParseException& exception) override
        {
            // A refusal by startElement() ends up here too, which is how the text of errorString()
            // gets into fatalMessage.
            fatalMessage = exception.message();
            return false;
        }
        QString errorString() const override { return QStringLiteral("refused by the test"); }
    };

    // Returns the reader's own verdict. The Recorder is only borrowed and collects across calls,
    // so a test that wants a clean list passes a new one.
    static bool parse(const QString& xml, Recorder& recorder, bool recover = true)
    {
        QtLibxmlReader reader;
        // Has to be set for each parse, since the feature is off again once a parse has ended.
        if (recover)
            reader.setFeature(QtLibxmlReader::recoverFeature(), true);
        reader.setContentHandler(&recorder);
        reader.setErrorHandler(&recorder);
        // Without this one the "internalEntity" lines that entities() looks for would not be
        // recorded.
        reader.setDeclHandler(&recorder);
        QXmlInputSource source;
        source.setData(xml);
        return reader.parse(&source);
    }

private slots:
    void shortReadRequestsYieldNothing_data()
    {
        // Requests are counted in bytes while the input is UTF-16 with two bytes to a unit, so
        // only whole units are written: a request of 5 gives 4 and a request of 1 gives 0.
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("written");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("odd leaves its last byte") << 5 << 4;
    }
    void shortReadRequestsYieldNothing()
    {
        QFETCH(int, request);
        QFETCH(int, written);
        QXmlInputSource source;
        source.setData(QStringLiteral("abcdef"));
        QByteArray buffer(8, '\0');
        // The six characters make 12 bytes, more than the largest request of 5, so it is the
        // request and not the end of the input that limits the result.
        QCOMPARE(QtLibxmlReader::readInput(&source, buffer.data(), request), written);
    }

    void textSurvivesAsUtf16()
    {
        Recorder r;
        // Mixes characters below and above U+0100 with U+1F600, which takes a surrogate pair in
        // UTF-16. A slip in width or byte order would change the recorded text.
        const QString text = QStringLiteral("\u00ff \u0100 \u4e2d\u6587 \u00e6\u00f8\u00e5 \U0001F600");
        QVERIFY(parse("<p>" + text + "</p>", r));
        QVERIFY2(r.events.contains("text " + text), qPrintable(r.events.join('\n')));
    }

    void namespacesAndNames()
    {
        Recorder r;
        QVERIFY(parse("<x:a xmlns:x='urn:t' x:k='v'><b>t</b></x:a>", r));
        // The whole list is compared, so order counts: the prefix mapping opens before the element
        // that declares it and closes after that element's end. The xmlns declaration is not
        // reported among the attributes.
        const QStringList expected = {"startDocument",
                                      "startPrefix x=urn:t",
                                      "start urn:t|a|x:a x:k=v",
                                      "start |b|b",
                                      "text t",
                                      "end |b|b",
                                      "end urn:t|a|x:a",
                                      "endPrefix x",
                                      "endDocument"};
        QCOMPARE(r.events, expected);
    }

    void entities()
    {
        Recorder r;
        parse("<!DOCTYPE d [<!ENTITY % p 'x'><!ENTITY g 'gen'>"
                       "<!ENTITY ext SYSTEM 'file:///etc/passwd'>]>"
                       "<d>&g;|&ext;|&amp;</d>",
                       r);
        // A parameter entity is told from a general one by the percent sign in front of its name.
        QVERIFY2(r.events.contains("internalEntity %p=x"), qPrintable(r.events.join('\n')));
        QVERIFY(r.events.contains("internalEntity g=gen"));
        // The external entity is reported as skipped and never loaded.
        QVERIFY(r.events.contains("skipped ext"));
        // The neighbours of the skipped event show that text keeps its place around it: "&g;|"
        // arrives before it as "gen|", and "|&amp;" after it as "|&".
        const int skipped = int(r.events.indexOf("skipped ext"));
        QCOMPARE(r.events.value(skipped - 1), QString("text gen|"));
        QCOMPARE(r.events.value(skipped + 1), QString("text |&"));
        for (const QString& e : std::as_const(r.events))
            QVERIFY2(!e.contains("root:"), qPrintable(e));
    }

    void features()
    {
        QtLibxmlReader reader;
        bool ok = true;
        // ok starts as true, so the check after this call proves that an unknown feature clears
        // it.
        QVERIFY(!reader.feature("urn:unknown", &ok));
        QVERIFY(!ok);
        QVERIFY(!reader.hasFeature("urn:unknown"));
        QVERIFY(reader.hasFeature(QtLibxmlReader::recoverFeature()));
        reader.setFeature(QtLibxmlReader::recoverFeature(), true);
        // ok is still false from the unknown feature, so the call has to set it to true itself.
        QVERIFY(reader.feature(QtLibxmlReader::recoverFeature(), &ok));
        QVERIFY(ok);
        Recorder r;
        reader.setContentHandler(&r);
        QXmlInputSource source;
        source.setData(QStringLiteral("<a/>"));
        QVERIFY(reader.parse(&source));
        // A feature holds for one parse.
        QVERIFY(!reader.feature(QtLibxmlReader::recoverFeature()));
    }

    void refusalEndsTheParse()
    {
        Recorder r;
        r.refuseAt = "stop";
        // Recovery is on for this parse, yet a handler's refusal must end it with false instead of
        // being read past.
        QVERIFY(!parse("<a><b/><stop/><after/>text</a>", r));
        QCOMPARE(r.fatalMessage, QString("refused by the test"));
        QVERIFY(r.events.contains("start |stop|stop"));
        for (const QString& e : std::as_const(r.events))
            QVERIFY2(!e.contains("after") && !e.contains("text"), qPrintable(e));
    }

    void malformedInputIsReadOnInRecovery_data()
    {
        QTest::addColumn<QString>("input");
        // Only the beginning of a text line, because the run may go on. For the undeclared entity
        // the match is on "a", whatever becomes of the entity after it.
        QTest::addColumn<QString>("text");
        QTest::newRow("unclosed") << "<p>one<b>two</p>" << "text two";
        QTest::newRow("mismatched") << "<p><i>one</b>two</p>" << "text one";
        QTest::newRow("no end at all") << "<p>one<p>two" << "text one";
        QTest::newRow("undeclared entity") << "<p>a&nbsp;b</p>" << "text a";
    }
    void malformedInputIsReadOnInRecovery()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        Recorder r;
        parse(input, r);
        bool found = false;
        for (const QString& e : std::as_const(r.events))
            found = found || e.startsWith(text);
        QVERIFY2(found, qPrintable(r.events.join('\n')));
    }

    void hostileInputEndsCleanly_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("100000 nested") << QString("<a>").repeated(100000) + "x"
                + QString("</a>").repeated(100000);
        QTest::newRow("100000 unclosed") << QString("<b>").repeated(100000);
        QTest::newRow("empty") << QString();
        // Each level repeats the one before ten times: a is 10 characters, b 100, and so on up to
        // h with 100 million. The six references in the element would come to 600 million
        // characters, far over the 50 million allowed below.
        QTest::newRow("billion laughs")
            << "<!DOCTYPE d [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
               "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d2 '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
               "<!ENTITY e '&d2;&d2;&d2;&d2;&d2;&d2;&d2;&d2;&d2;&d2;'>"
               "<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'>"
               "<!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
               "<!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'>]><d>&h;&h;&h;&h;&h;&h;</d>";
    }
    void hostileInputEndsCleanly()
    {
        QFETCH(QString, input);
        Recorder r;
        // The verdict is left open, since these inputs may be accepted or refused; what counts is
        // that the call returns and how much text it delivered.
        parse(input, r);
        qint64 textSize = 0;
        for (const QString& e : std::as_const(r.events))
            textSize += e.size();
        // No expansion beyond what libxml2 allows, and no crash to get here.
        QVERIFY(textSize < 50 * 1000 * 1000);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
PARLANCE_TEST(tst_QtLibxmlReader)
#include "tst_QtLibxmlReader.moc"
