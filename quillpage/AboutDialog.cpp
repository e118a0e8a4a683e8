/*
 * Builds the about box in its constructor: it lays out the widgets in a two-column grid, hides the
 * partner section, fills in pictures and texts, and then shows the partner widgets that
 * WAboutPartnerRows names for the current language. showPicture draws the cover and the logo,
 * through the picture renderer or, without one, through QPixmap. The shared parlancore::pcl
 * supplies folders, renderer and language; when it is null the pictures are left out and the
 * language is empty. Holding Alt while the box is built changes the cover and the name in the
 * labels.
 */
#include "AboutDialog.h"

#include "WAboutPartnerRows.h"
#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "parlancore.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPicture>
#include <QPixmap>

namespace {
// In pixels: the width of the cover label and of the pictures showPicture makes, so the logo fits
// inside its 300 wide label.
const int coverWidth = 285;

QFrame* aboutLine(const QString& name, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

QString AboutDialog::versionText(const QString& baseVersion, const QString& buildId)
{
    // With base version "1.2" and build "345" the untranslated text is "Release version 1.2.345".
    return tr("Release version") + QLatin1Char(' ') + baseVersion + QLatin1Char('.') + buildId;
}

AboutDialog::AboutDialog() : QDialog(nullptr)
{
    W_CALLSTACK("AboutDialog::AboutDialog");
    setObjectName(QStringLiteral("AboutDialogClass"));
    resize(609, 469);
    setWindowTitle(tr("About Quillpage"));
    auto* grid = new QGridLayout(this);

    auto* cover = new QLabel(this);
    cover->setObjectName(QStringLiteral("quillpageLogo"));
    cover->setFixedWidth(coverWidth);
    cover->setFrameShape(QFrame::Box);
    // The cover spans rows 0 and 1, beside the two logos stacked in column 1.
    grid->addWidget(cover, 0, 0, 2, 1);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("pellixLogo"));
    logo->setFixedWidth(300);
    grid->addWidget(logo, 0, 1);
    auto* partnersLogo = new QLabel(this);
    partnersLogo->setObjectName(QStringLiteral("partnersLogo"));
    grid->addWidget(partnersLogo, 1, 1);

    auto* inner = new QGridLayout;
    inner->setObjectName(QStringLiteral("gridLayout1"));
    auto* name = new QLabel(QStringLiteral("Quillpage"), this);
    name->setObjectName(QStringLiteral("label_2"));
    QFont big = name->font();
    // Enlarges the label's own font, so the heading keeps its proportion to the interface font: 10
    // points become 16.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);
    inner->addWidget(name, 0, 0);
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("versionLabel"));
    inner->addWidget(version, 1, 0);
    auto* notice = new QLabel(this);
    notice->setObjectName(QStringLiteral("labelNotice"));
    notice->setWordWrap(true);
    inner->addWidget(notice, 2, 0);
    auto* weblink = new QLabel(this);
    weblink->setObjectName(QStringLiteral("labelWeblink"));
    weblink->setOpenExternalLinks(true);
    inner->addWidget(weblink, 3, 0);
    grid->addLayout(inner, 2, 0);

    grid->addWidget(aboutLine(QStringLiteral("line"), this), 3, 0, 1, 2);
    auto* credits = new QLabel(this);
    credits->setObjectName(QStringLiteral("labelDevelopersInfo"));
    credits->setWordWrap(true);
    grid->addWidget(credits, 4, 0, 1, 2);
    QFrame* partnersLine = aboutLine(QStringLiteral("partnersLine"), this);
    grid->addWidget(partnersLine, 5, 0, 1, 2);
    //: The partner's notice; leave as it is when there is no partner.
    auto* partnerNotice = new QLabel(tr("UNUSED_1"), this);
    partnerNotice->setObjectName(QStringLiteral("labelPartnersInfo"));
    grid->addWidget(partnerNotice, 6, 0, 1, 2);
    //: The partner's web site; leave as it is when there is no partner.
    auto* partnerWeb = new QLabel(tr("UNUSED_2"), this);
    partnerWeb->setObjectName(QStringLiteral("labelPartnersWeblinkInfo"));
    partnerWeb->setOpenExternalLinks(true);
    grid->addWidget(partnerWeb, 7, 0, 1, 2);
    //: The partner's development teams; leave as it is when there is no partner.
    auto* partnerDevelopers = new QLabel(tr("UNUSED_3"), this);
    partnerDevelopers->setObjectName(QStringLiteral("labelPartnersDevInfo"));
    grid->addWidget(partnerDevelopers, 8, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 9, 0, 1, 2);

    // A widget hidden explicitly stays hidden when the dialog is shown, so the partner section
    // appears only where a row is switched on below.
    for (QWidget* partner : {static_cast<QWidget*>(partnersLogo), static_cast<QWidget*>(partnersLine),
                             static_cast<QWidget*>(partnerNotice), static_cast<QWidget*>(partnerWeb),
                             static_cast<QWidget*>(partnerDevelopers)})
        partner->hide();

    showPicture(cover, QStringLiteral("quillpage_cover_image.svg"));
    showPicture(logo, QStringLiteral("pellixlogo.svg"));

    // Kept in the member as well, so versionText() does not depend on the label, whose text the
    // Alt branch may rewrite.
    m_versionText = versionText(parlancore::baseVersion(), parlancore::buildId());
    version->setText(m_versionText);
    // The address goes through tr, so a translation can name another page. It fills both the link
    // target and the visible text, and escaping keeps a quote or ampersand in it from breaking the
    // markup.
    const QString address = tr("https://www.example.org/parlance");
    weblink->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    // A plain-text label: the sign itself, not an HTML entity it would show
    // as typed.
    notice->setTextFormat(Qt::PlainText);
    notice->setText(tr("Copyright \u00a9 %1 the Parlance developers. Quillpage is free software.")
                        .arg(QDate::currentDate().toString(QStringLiteral("yyyy"))));
    // The four texts are put in by one arg call, so a "%1" inside a translation is not taken for a
    // place marker, as it could be with chained calls.
    credits->setText(QStringLiteral("<b>%1</b> %2<br><b>%3</b> %4")
                         .arg(tr("Developed By"), tr("the Parlance developers"), tr("Language Development"),
                              tr("the Apertium, Hunspell and eSpeak NG communities")));

    // The partner labels must already hold their translated texts here, because these are passed
    // on together with the language. The answer is a list of object names, which is why the
    // widgets were named above.
    const QString language = parlancore::pcl ? parlancore::pcl->currentLocale() : QString();
    const QStringList shown =
        WAboutPartnerRows::shown(language, partnerNotice->text(), partnerWeb->text(), partnerDevelopers->text());
    for (const QString& widget : shown) {
        if (QWidget* w = findChild<QWidget*>(widget))
            w->show();
    }

    // The modifier is read once, during construction; pressing Alt later changes nothing.
    if (QApplication::keyboardModifiers() & Qt::AltModifier) {
        if (parlancore::pcl && parlancore::pcl->resourceCache()) {
            WResourceCache* cache = parlancore::pcl->resourceCache();
            const QPicture elk = cache->getPicture(
                cache->decodeGraphicPath(QStringLiteral("$(PelRes)/graphics_co/pellix pavix 05/symbols 5a/elk.emf"), true));
            QPixmap pixmap(250, 250);
            // Gives the picture a white ground; without a renderer the cover becomes a plain white
            // square.
            pixmap.fill(Qt::white);
            if (WPictureRenderer* renderer = parlancore::pcl->pictureRenderer())
                renderer->drawPictureToPixmap(elk, pixmap);
            cover->setMaximumSize(250, 250);
            cover->setScaledContents(true);
            cover->setPixmap(pixmap);
        }
        // Takes in the hidden partner labels too. The window title is no label and keeps its text.
        const QList<QLabel*> labels = findChildren<QLabel*>();
        for (QLabel* label : labels)
            label->setText(label->text().replace(QStringLiteral("Quillpage"), QStringLiteral("VuzIzazarur")));
    }
}

AboutDialog::~AboutDialog() = default;

// On failure the label is left as it was, so a missing picture leaves a gap in the box but does
// not stop it from opening.
void AboutDialog::showPicture(QLabel* label, const QString& file)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return;
    QString folder = parlancore::pcl->directoryProvider()->path(WDir::ProgramIcons);
    // The file name is appended directly, so the separator has to be there whichever way the
    // folder was given.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    WPictureRenderer* renderer = parlancore::pcl->pictureRenderer();
    if (!renderer) {
        // Before the picture services exist, the toolkit reads the picture.
        const QPixmap plain(folder + file);
        if (!plain.isNull())
            label->setPixmap(plain.scaledToWidth(coverWidth, Qt::SmoothTransformation));
        return;
    }
    QPicture picture;
    if (!renderer->getPicture(folder + file, picture))
        return;
    // QRect::right() is left + width - 1, hence the + 1: left 0 and right 569 make 570. The scale
    // is then 0.5, and a height of 400 becomes 200.
    const QRect bounds = picture.boundingRect();
    const int width = bounds.right() - bounds.left() + 1;
    const int height = bounds.bottom() - bounds.top() + 1;
    // An empty picture has a width of 0 here, which would make the division below meaningless.
    if (width <= 0 || height <= 0)
        return;
    const double scale = double(coverWidth) / width;
    QPixmap pixmap(qRound(width * scale), qRound(height * scale));
    // A new QPixmap starts with undefined content, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    renderer->drawPictureToPixmap(picture, pixmap);
    label->setPixmap(pixmap);
}

#include "moc_AboutDialog.cpp"
