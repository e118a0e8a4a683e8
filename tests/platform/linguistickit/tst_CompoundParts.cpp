#include "WTestRegistry.h"

#include <QFileInfo>
#include <QTest>

#include "WKitApertiumAnalyser.h"

// Readings the analyser gives a form only as a part of a compound are left
// out before the tagger chooses: standing alone the form is never that part.
class tst_CompoundParts : public QObject
{
    Q_OBJECT

private slots:
    void stream_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("nothing to do") << "^hund/hund<n>$ ^ha/ha<vblex>$" << "^hund/hund<n>$ ^ha/ha<vblex>$";
        // Swedish "har": the verb, or "hare" only as a compound's first part.
        QTest::newRow("left part dropped") << "^har/ha<vblex><pres>/hare<n><cmp><compound-only-L>$."
                                           << "^har/ha<vblex><pres>$.";
        QTest::newRow("right part dropped") << "^Jag/Jag<n><sg>/Jag<n><sg><compound-R>/Jag<prn><p1>$"
                                            << "^Jag/Jag<n><sg>/Jag<prn><p1>$";
        QTest::newRow("only parts: all kept") << "^x/x<n><compound-only-L>/x<n><compound-R>$"
                                              << "^x/x<n><compound-only-L>/x<n><compound-R>$";
        QTest::newRow("escapes stay") << "^a\\/b/a\\/b<n>/a<n><compound-R>$ \\^" << "^a\\/b/a\\/b<n>$ \\^";
        QTest::newRow("format block untouched") << "[<b>^x/y<compound-R>$</b>]^c/c<n>/c<n><compound-R>$"
                                                << "[<b>^x/y<compound-R>$</b>]^c/c<n>$";
        QTest::newRow("unknown word") << "^zzz/*zzz$ ^a/a<n>/a<compound-R>$" << "^zzz/*zzz$ ^a/a<n>$";
        QTest::newRow("broken unit kept") << "^a/a<n>/b<compound-R>" << "^a/a<n>/b<compound-R>";
        QTest::newRow("empty") << "" << "";
    }
    void stream()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(WKitApertiumAnalyser::withoutCompoundParts(in), out);
    }

    // The Swedish analyser and tagger: "har" after a capitalised pronoun is
    // the verb "ha" (the tagger once took the compound part "hare").
    void swedishHar()
    {
        const QString dir = QStringLiteral("/usr/share/apertium/apertium-swe-nor/");
        if (!QFileInfo::exists(dir + "swe-nob.automorf.bin"))
            QSKIP("apertium-swe-nor is not installed");
        WKitApertiumAnalyser a;
        QString error;
        QVERIFY2(a.load(dir + "swe-nob.automorf.bin", dir + "swe-nor.prob", &error), qPrintable(error));
        QList<WKitApertiumAnalyser::Unit> chosen;
        const auto units = a.analyse(QString::fromUtf8("Jag har ätit äpplet."), true, &chosen);
        QStringList picked;
        for (const auto& u : chosen)
            if (!u.surface.isEmpty())
                picked << u.surface + QLatin1Char('=') + u.readings.value(0);
        QVERIFY2(picked.size() >= 2, qPrintable(picked.join(' ')));
        QVERIFY2(picked.at(1).contains(QLatin1String("ha<vblex>")), qPrintable(picked.join(' ')));
        QVERIFY2(!picked.at(1).contains(QLatin1String("hare")), qPrintable(picked.join(' ')));
        for (const auto& u : units)
            for (const QString& r : u.readings)
                QVERIFY2(!r.contains(QLatin1String("compound-only-L")), qPrintable(r));
    }
};

PARLANCE_TEST(tst_CompoundParts)
#include "tst_CompoundParts.moc"
