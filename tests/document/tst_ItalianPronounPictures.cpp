/*
 * Checks whether a symbol's main picture is shown, by running one scenario over a table of
 * language, picture name, place in the word and pronoun setting. Two small services supply the
 * pictures and the user's language; each enters itself in the service registry when built and
 * leaves it when destroyed, so they last for one row. The row gives a picword two symbols,
 * reconstructs the one under test and reads back its visibility and, if hidden, its content width.
 */
#include "WTestRegistry.h"

#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSymbol.h"
#include "WSymbolPictureSource.h"

#include <QPainter>
#include <QTest>

namespace {
// Pictures of the size their name says ("w100x100 she.emf").
class WItalianTestPictures : public WSymbolPictureSource
{
public:
    WItalianTestPictures() { WServiceRegistry::provide<WSymbolPictureSource>(this); }
    ~WItalianTestPictures() override { WServiceRegistry::withdraw<WSymbolPictureSource>(this); }
    // The name comes back unchanged, so both the backslash and the slash spellings in the rows
    // stay as written.
    QString resolve(const QString& stored, bool) override { return stored; }
    // Any name gets a size that is not empty, so a zero content width in the test points to hiding
    // and not to an empty picture.
    QSize naturalSize(const QString&) override { return QSize(100, 100); }
    bool draw(QPainter&, const QRectF&, const QString&) override { return true; }
};

class WLanguageServices : public WDrawableServices
{
public:
    explicit WLanguageServices(int language) : m_language(language)
    {
        WServiceRegistry::provide<WDrawableServices>(this);
    }
    ~WLanguageServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    int userLanguage() const override { return m_language; }

private:
    int m_language;
};
} // namespace

// Under Italian a word's later symbols may carry the pronoun its verb form
// implies; that picture follows the pronoun display setting. The first
// symbol, other pictures and other languages always show their main part.
class tst_ItalianPronounPictures : public QObject
{
    Q_OBJECT
private slots:
    void mainPictureVisibility_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("showPronouns");
        QTest::addColumn<bool>("visible");
        QTest::newRow("it, second symbol, she, pronouns off") << 9 << "ppavix\\s\\she.emf" << 1 << false << false;
        QTest::newRow("it, second symbol, she, pronouns on") << 9 << "ppavix\\s\\she.emf" << 1 << true << true;
        QTest::newRow("it, first symbol keeps its picture") << 9 << "ppavix\\s\\she.emf" << 0 << false << true;
        QTest::newRow("it, a served svg counts as the metafile") << 9 << "ppavix/w/we.svg" << 1 << false << false;
        // With pronouns off, "we" is hidden in the row above but "WE" stays visible here.
        QTest::newRow("it, names are matched with case") << 9 << "ppavix\\w\\WE.emf" << 1 << false << true;
        QTest::newRow("it, not a pronoun") << 9 << "mulberry\\cat.emf" << 1 << false << true;
        QTest::newRow("en, pronoun in a second symbol") << 2 << "ppavix\\s\\she.emf" << 1 << false << true;
    }
    void mainPictureVisibility()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        QFETCH(int, position);
        QFETCH(bool, showPronouns);
        WItalianTestPictures pictures;
        // Both services are declared before the word, so they are registered before its symbols
        // are made and withdrawn only after it is gone.
        WLanguageServices services(language);
        WPicword word;
        WSymbol* symbols[2] = {new WSymbol(&word), new WSymbol(&word)};
        WSymbol* s = symbols[position];
        s->setShowPronouns(showPronouns);
        // The other symbol gets an ordinary picture: position 1 fills symbols[0] here, position 0
        // fills symbols[1].
        symbols[1 - position]->setQualifier(WSymbol::Main, QStringLiteral("mulberry\\sleep.emf"));
        s->setQualifier(WSymbol::Main, file);
        s->reconstruct();
        QTEST(s->getGraphic(WSymbol::Main)->visible(), "visible");
        // A hidden main picture takes no room.
        if (!s->getGraphic(WSymbol::Main)->visible())
            QCOMPARE(s->contentsSize().width(), 0);
    }
};

PARLANCE_TEST(tst_ItalianPronounPictures)
#include "tst_ItalianPronounPictures.moc"
