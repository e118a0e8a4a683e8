#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdSetBullet.h"
#include "WCursorKeeper.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WXmlSerializer.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

// A bulleted paragraph of a document being written shows its bullet: the
// first word draws a dot before its text, whichever word comes first after
// typing and deleting, and after the document is written out and read
// back; undone, the dot goes. Only paragraphs read from CML used to get a
// dot (a picword of its own): the words typed into a document never drew
// one.
class tst_BulletedParagraphs : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    WCreateDetails m_savedDetails;

    // Per paragraph, the words that draw a bullet (the text of each).
    static QStringList bulletWords(const WSubdocument& doc)
    {
        QStringList out;
        for (const WParagraph* p : doc.listParagraphs()) {
            QStringList words;
            for (const QPointer<WPicword>& w : p->listPicwords())
                for (const QPointer<WText>& t : w->listTexts())
                    if (t && t->bulletHang() > 0) {
                        words << w->getAllText().trimmed();
                        break;
                    }
            out << words.join(QLatin1Char(','));
        }
        return out;
    }
    // True when the run draws a dark dot before its text, and its text
    // starts after the dot's room.
    static bool drawsADot(WText& run)
    {
        const QSize size = run.contentsSize();
        if (size.isEmpty() || run.bulletHang() <= 0 || run.xOfIndex(0) < run.bulletHang())
            return false;
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            run.drawContents(painter);
        }
        // Ink in the dot's room, none between it and the text.
        int dot = 0;
        int gap = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < run.bulletHang(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++(x < run.bulletHang() / 2 ? dot : gap);
        return dot > 0 && gap == 0;
    }
    WParagraph* paragraph(int p) const { return m_doc->listParagraphs().at(p); }
    void setBullet(int p, bool on)
    {
        m_services->stack.push(new nsCmdSubdocument::WCmdSetBullet(paragraph(p), on));
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        m_savedDetails = WCreateDetails::current();
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("one two three\nfour five"));
        QCOMPARE(m_doc->listParagraphs().size(), 2);
        m_services->stack.clear();
    }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
        WCreateDetails::current() = m_savedDetails;
    }

    void theFirstWordDrawsTheBullet_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("set") << "" << QStringList{"one", ""};
        QTest::newRow("a word typed before the first") << "type" << QStringList{"zero", ""};
        QTest::newRow("the first word deleted") << "delete" << QStringList{"two", ""};
        QTest::newRow("written out and read back") << "reread" << QStringList{"one", ""};
        QTest::newRow("undone") << "undo" << QStringList{"", ""};
        QTest::newRow("undone and redone") << "redo" << QStringList{"one", ""};
    }
    void theFirstWordDrawsTheBullet()
    {
        QFETCH(QString, after);
        QFETCH(QStringList, expected);
        QCOMPARE(bulletWords(*m_doc), QStringList({"", ""}));
        setBullet(0, true);
        QVERIFY(paragraph(0)->bullet());
        WSubdocument* shown = m_doc.get();
        std::unique_ptr<WSubdocument> copy;
        if (after == QLatin1String("type")) {
            m_doc->placeCursor(0, 0);
            m_doc->processStringInput(QStringLiteral("zero "));
        } else if (after == QLatin1String("delete")) {
            m_doc->placeCursor(0, 0);
            for (int i = 0; i < 4; ++i)
                m_doc->inputText(QString(), WSubdocument::KeyDelete);
        } else if (after == QLatin1String("reread")) {
            WXmlSerializer out;
            m_doc->saveData(out);
            m_doc->saveChildren(out);
            copy = std::make_unique<WSubdocument>(nullptr, nullptr, true);
            copy->setGeometry(0, 0, 20000, 4000);
            WXmlSerializer in(out.toString());
            in.setCurrentNode(in.document().documentElement());
            QVERIFY(copy->loadData(in));
            QVERIFY(copy->loadChildren(in));
            shown = copy.get();
        } else if (after == QLatin1String("undo")) {
            m_services->stack.undo();
        } else if (after == QLatin1String("redo")) {
            m_services->stack.undo();
            m_services->stack.redo();
        }
        QCoreApplication::processEvents();
        QCOMPARE(bulletWords(*shown), expected);
        // The words of a line stand side by side: a word grown by the
        // bullet, or shrunk without it, moves the words after it.
        for (const WParagraph* p : shown->listParagraphs()) {
            const QList<QPointer<WPicword>>& words = p->listPicwords();
            for (int k = 0; k + 1 < words.size(); ++k) {
                const int needs = int(words.at(k)->contentsSize().width() * 0.08);
                QVERIFY2(words.at(k)->geometry().width() >= needs - 1
                             && words.at(k)->geometry().width() <= needs + 1,
                         qPrintable(words.at(k)->getAllText()));
                if (words.at(k + 1)->geometry().y() == words.at(k)->geometry().y())
                    QVERIFY2(words.at(k + 1)->geometry().x() > words.at(k)->geometry().right(),
                             qPrintable(words.at(k + 1)->getAllText()));
            }
        }
        // The dot is drawn by the first run of the word that carries it,
        // and the rest of the paragraph's text is where it was.
        for (const WParagraph* p : shown->listParagraphs()) {
            for (const QPointer<WPicword>& w : p->listPicwords()) {
                WText* run = w->listTexts().isEmpty() ? nullptr : w->listTexts().first().data();
                if (run && run->bulletHang() > 0)
                    QVERIFY2(drawsADot(*run), qPrintable(w->getAllText()));
            }
        }
    }
};

PARLANCE_TEST(tst_BulletedParagraphs)
#include "tst_BulletedParagraphs.moc"
