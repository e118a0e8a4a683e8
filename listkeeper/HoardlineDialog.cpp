/*
 * Builds the about box as a grid of labels and fills them from the running library. The
 * constructor first creates the rows under fixed object names, then decides which partner rows
 * show, loads the two logos, and sets the build line and credits. Those object names tie the parts
 * together, since showPartnerRows() finds its widgets by them. The interface language decides both
 * the partner rows and whether the credits are rich or plain text.
 */
#include "HoardlineDialog.h"

#include "WAboutPartnerRows.h"
#include "WDirectoryProvider.h"
#include "WPictureRenderer.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPicture>
#include <QPixmap>

namespace {
// Width in pixels that both logos are scaled to; their heights follow from their own proportions.
const int logoWidth = 240;

// Role and name of each credit line. The picture sets are those shipped
// with the suite, each under its own licence (see data/symbols).
struct Credit {
    const char* role;
    const char* name;
};
// The macro only marks these texts for translation; credits() looks them up when called, so they
// follow the language loaded by then. The context string must stay the class name, because that is
// where tr() searches.
const Credit creditLines[] = {
    {QT_TRANSLATE_NOOP("HoardlineDialog", "Program"), QT_TRANSLATE_NOOP("HoardlineDialog", "the Parlance developers")},
    {QT_TRANSLATE_NOOP("HoardlineDialog", "Mulberry Symbols"),
     QT_TRANSLATE_NOOP("HoardlineDialog", "\u00a9 2018-2026 Steve Lee, CC BY-SA 4.0, mulberrysymbols.org")},
    {QT_TRANSLATE_NOOP("HoardlineDialog", "Twemoji pictures"),
     QT_TRANSLATE_NOOP("HoardlineDialog", "\u00a9 2014-2021 Twitter, Inc and other contributors, \u00a9 2022 Jason "
                                          "Sofonia & Justine De Caires and other contributors, CC BY 4.0")},
    {QT_TRANSLATE_NOOP("HoardlineDialog", "OpenMoji pictures"),
     QT_TRANSLATE_NOOP("HoardlineDialog", "OpenMoji, the open-source emoji and icon project, openmoji.org, "
                                          "CC BY-SA 4.0")},
    {QT_TRANSLATE_NOOP("HoardlineDialog", "Parlance pictures and qualifiers"),
     QT_TRANSLATE_NOOP("HoardlineDialog", "the Parlance developers")},
};

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
} // namespace

// For base version "2.3" and build "45" the untranslated line reads "parlancore Release build
// 2.3.45", then two spaces and today's date.
QString HoardlineDialog::buildLine(const QString& baseVersion, const QString& buildId)
{
    return tr("parlancore Release build") + QLatin1Char(' ') + baseVersion + QLatin1Char('.') + buildId
        + QStringLiteral("  ") + QDate::currentDate().toString(Qt::TextDate);
}

// Compares whole language names, case-sensitively; others, including an empty name, get plain
// text.
bool HoardlineDialog::richCredits(const QString& language)
{
    return language == QLatin1String("Greek") || language == QLatin1String("Italian")
        || language == QLatin1String("Romanian") || language == QLatin1String("Czech");
}

QString HoardlineDialog::credits(const QString& language)
{
    const bool rich = richCredits(language);
    QStringList lines;
    for (const Credit& credit : creditLines) {
        const QString role = tr(credit.role);
        const QString name = tr(credit.name);
        // Rich lines escape both texts, so the "&" in a name is shown as a character and not read
        // as markup. Passing both to one arg() call fills them in a single pass, so a "%2" inside
        // a role would not be replaced. Plain lines are left unescaped, since escapes would show
        // literally.
        lines << (rich ? QStringLiteral("<b>%1</b> : %2").arg(role.toHtmlEscaped(), name.toHtmlEscaped())
                       : role + QStringLiteral(" : \t") + name);
    }
    return lines.join(rich ? QStringLiteral("<br>") : QStringLiteral("\n"));
}

HoardlineDialog::HoardlineDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("HoardlineAboutDialogClass"));
    setWindowTitle(tr("About Hoardline"));
    auto* grid = new QGridLayout(this);

    // Pictures: the program's own and the suite's logo, both drawn for this
    // project; the partner logo stays empty (no partner ships one).
    auto* programLogo = label(QStringLiteral("quillpageLogo"), QString(), this);
    programLogo->setFixedWidth(logoWidth);
    // Spans rows 0 to 2 of the first column, leaving the second column beside it for the other two
    // logos.
    grid->addWidget(programLogo, 0, 0, 3, 1, Qt::AlignTop);
    auto* makerLogo = label(QStringLiteral("pellixLogo"), QString(), this);
    grid->addWidget(makerLogo, 0, 1);
    auto* partnersLogo = label(QStringLiteral("partnersLogo"), QString(), this);
    grid->addWidget(partnersLogo, 1, 1);

    auto* program = label(QStringLiteral("labelProgramInfo"), QString(), this);
    // font() gives a copy, so the changes take effect only once it is set back on the label.
    QFont big = program->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    program->setFont(big);
    program->setWordWrap(true);
    grid->addWidget(program, 3, 0, 1, 2);
    // The number is a placeholder that the build line replaces further down.
    auto* version = label(QStringLiteral("versionLabel"), QStringLiteral("1.1"), this);
    grid->addWidget(version, 4, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("labelDeveloperHeader"), tr("Developed by:"), this), 5, 0, 1, 2);
    auto* developers = label(QStringLiteral("labelDevelopersInfo"), QString(), this);
    developers->setWordWrap(true);
    grid->addWidget(developers, 6, 0, 1, 2);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("partnersLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 7, 0, 1, 2);
    //: The partner's notice; leave as it is when there is no partner.
    grid->addWidget(label(QStringLiteral("labelPartnersInfo"), tr("UNUSED_1"), this), 8, 0, 1, 2);
    //: The partner's web site; leave as it is when there is no partner.
    auto* weblink = label(QStringLiteral("labelPartnersWeblinkInfo"), tr("UNUSED_2"), this);
    // Lets a link in the label's text open outside the program, without a slot for it here.
    weblink->setOpenExternalLinks(true);
    grid->addWidget(weblink, 9, 0, 1, 2);
    //: The partner's development team; leave as it is when there is no partner.
    grid->addWidget(label(QStringLiteral("labelPartnersDevInfo"), tr("UNUSED_3"), this), 10, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // The button box only emits a signal; this connection is what closes the dialog on OK.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 11, 0, 1, 2);

    const QString language = parlancore::pcl ? parlancore::pcl->currentLocale() : QString();
    // Runs after all the partner rows are in place, because it finds them by name and reads their
    // translated texts. Without a library object the language is empty.
    showPartnerRows(language);
    showPicture(programLogo, QStringLiteral("listkeeper.svg"));
    showPicture(makerLogo, QStringLiteral("pellixlogo.svg"));

    m_buildLine = buildLine(parlancore::baseVersion(), parlancore::buildId());
    version->setText(m_buildLine);
    program->setText(QCoreApplication::applicationName() + QStringLiteral(" - ") + tr("A Wordlist Managing Utility"));
    // Plain lines keep their tab; a credit holding "<" or "&" must show as
    // written.
    developers->setTextFormat(richCredits(language) ? Qt::RichText : Qt::PlainText);
    // credits() makes the same richCredits() test as the format set above. The two must agree, or
    // the markup would appear as text.
    developers->setText(credits(language));
}

HoardlineDialog::~HoardlineDialog() = default;

void HoardlineDialog::showPartnerRows(const QString& language)
{
    // A label that is not found counts as an empty text.
    const auto text = [this](const char* name) {
        const QLabel* l = findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QString();
    };
    // The choice is made in WAboutPartnerRows, which answers with the object names of the widgets
    // to show.
    const QStringList shown = WAboutPartnerRows::shown(language, text("labelPartnersInfo"),
                                                       text("labelPartnersWeblinkInfo"), text("labelPartnersDevInfo"));
    // Each name is set to shown or hidden, so a later call with another language can bring back a
    // row hidden before. The lookup is by QWidget because the line is a QFrame and not a label.
    for (const char* name :
         {"partnersLogo", "partnersLine", "labelPartnersInfo", "labelPartnersWeblinkInfo", "labelPartnersDevInfo"}) {
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->setVisible(shown.contains(QLatin1String(name)));
    }
}

// Loads the file from the program's icon folder and scales it to the logo width, through the
// picture renderer when there is one and through QPixmap otherwise.
void HoardlineDialog::showPicture(QLabel* label, const QString& file)
{
    // A picture that cannot be read leaves its label empty.
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return;
    QString folder = parlancore::pcl->directoryProvider()->path(WDir::ProgramIcons);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    WPictureRenderer* renderer = parlancore::pcl->pictureRenderer();
    if (!renderer) {
        // Without the picture services the toolkit reads the picture.
        const QPixmap plain(folder + file);
        // Scaling to a width keeps the proportions, so this path gives the same kind of size as
        // the renderer path.
        if (!plain.isNull())
            label->setPixmap(plain.scaledToWidth(logoWidth, Qt::SmoothTransformation));
        return;
    }
    QPicture picture;
    if (!renderer->getPicture(folder + file, picture))
        return;
    // An empty picture has no width to divide by, so it is turned away before the scale is worked
    // out.
    const QRect bounds = picture.boundingRect();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    // A picture 480 wide and 120 high gives a scale of 0.5 and a pixmap of 240 by 60.
    const double scale = double(logoWidth) / bounds.width();
    QPixmap pixmap(logoWidth, qRound(bounds.height() * scale));
    // A new pixmap starts with undefined contents; the transparent fill clears them and lets the
    // dialog's background show around the drawing.
    pixmap.fill(Qt::transparent);
    renderer->drawPictureToPixmap(picture, pixmap);
    label->setPixmap(pixmap);
}

#include "moc_HoardlineDialog.cpp"
