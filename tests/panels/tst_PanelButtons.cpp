#include "WTestRegistry.h"

#include "WDropTypeSelectorWidget.h"
#include "WGraphicBrowser.h"
#include "WSpellerDataItemDelegate.h"
#include "WSpellerDataModel.h"
#include "WSpellerWidgetBody.h"

#include <QAbstractButton>
#include <QImage>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <memory>

namespace {
// How much of the picture is drawn: the share of pixels that are not
// transparent.
double coverage(const QImage& image)
{
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return image.isNull() ? 0.0 : double(drawn) / (image.width() * image.height());
}
} // namespace

// The panels' buttons that show only a picture, or a picture beside their
// text, have their pictures even where the program's icons folder has no
// file for them, and the speller's suggestions list keeps room for
// several suggestions however little room its panel gets.
class tst_PanelButtons : public QObject
{
    Q_OBJECT

private slots:
    void buttonsHavePictures_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("button");
        for (const char* side : {"V", "H"}) {
            const QString s = QString::fromLatin1(side);
            QTest::addRow("browser up %s", side) << "browser" << "upDirBtn" + s;
            QTest::addRow("browser insert %s", side) << "browser" << "inlineDropButton" + s;
            QTest::addRow("browser replace %s", side) << "browser" << "symbolDropButton" + s;
        }
        QTest::newRow("chooser insert") << "selector" << "inlineDropButton";
        QTest::newRow("chooser replace") << "selector" << "symbolDropButton";
        QTest::newRow("speak the word") << "speller" << "speakWordButton";
        QTest::newRow("try the word") << "speller" << "tryNewWordButton";
        QTest::newRow("hear the sentence") << "speller" << "hearSentenceButton";
        QTest::newRow("back to the original") << "speller" << "backToOriginalWordButton";
        QTest::newRow("next mistake") << "speller" << "goToNextMistakeButton";
    }
    void buttonsHavePictures()
    {
        QFETCH(QString, panel);
        QFETCH(QString, button);
        std::unique_ptr<QWidget> widget;
        std::unique_ptr<WSpellerDataModel> model;
        if (panel == QLatin1String("browser")) {
            widget = std::make_unique<WGraphicBrowser>();
        } else if (panel == QLatin1String("selector")) {
            widget = std::make_unique<WDropTypeSelectorWidget>();
        } else {
            model = std::make_unique<WSpellerDataModel>();
            widget = std::make_unique<WSpellerWidgetBody>(model.get());
        }
        auto* found = widget->findChild<QAbstractButton*>(button);
        QVERIFY(found);
        QVERIFY(!found->icon().isNull());
        const QSize size = found->iconSize();
        QVERIFY(size.width() >= 16);
        const QImage normal = found->icon().pixmap(size).toImage();
        // A picture, not a blank square nor a filled one.
        const double drawn = coverage(normal);
        QVERIFY2(drawn > 0.1 && drawn < 0.95, qPrintable(QString::number(drawn)));
        // Greyed when the button cannot be used.
        const QImage disabled = found->icon().pixmap(size, QIcon::Disabled).toImage();
        QVERIFY(disabled != normal);
    }

    // Each button's picture is its own.
    void picturesDiffer()
    {
        WGraphicBrowser browser;
        WSpellerDataModel model;
        WSpellerWidgetBody speller(&model);
        QList<QImage> seen;
        QStringList names;
        for (QWidget* panel : {static_cast<QWidget*>(&browser), static_cast<QWidget*>(&speller)})
            for (const char* name : {"upDirBtnV", "inlineDropButtonV", "symbolDropButtonV", "speakWordButton",
                                     "tryNewWordButton", "hearSentenceButton", "backToOriginalWordButton",
                                     "goToNextMistakeButton"})
                if (auto* button = panel->findChild<QAbstractButton*>(QString::fromLatin1(name))) {
                    const QImage picture = button->icon().pixmap(QSize(40, 40)).toImage();
                    QVERIFY2(!seen.contains(picture), name);
                    seen << picture;
                    names << QString::fromLatin1(name);
                }
        QCOMPARE(names.size(), 8);
    }

    // Squeezed to the least height its layout allows, the speller panel
    // still shows three suggestion rows.
    void suggestionsKeepSeveralRows()
    {
        WSpellerDataModel model;
        WSpellerWidgetBody speller(&model);
        speller.resize(271, 100);
        speller.show();
        QVERIFY(QTest::qWaitForWindowExposed(&speller));
        speller.resize(speller.minimumSizeHint());
        QCoreApplication::processEvents();
        auto* view = speller.findChild<QListView*>(QStringLiteral("suggestionsView"));
        QVERIFY(view);
        auto* delegate = qobject_cast<WSpellerDataItemDelegate*>(view->itemDelegate());
        QVERIFY(delegate);
        QStyleOptionViewItem option;
        option.font = view->font();
        option.decorationSize = view->iconSize();
        const int row = delegate->sizeHint(option, QModelIndex()).height();
        QVERIFY(row >= 48);
        QVERIFY2(view->viewport()->height() >= 3 * row,
                 qPrintable(QStringLiteral("%1 < 3 x %2").arg(view->viewport()->height()).arg(row)));
    }
};

PARLANCE_TEST(tst_PanelButtons)
#include "tst_PanelButtons.moc"
