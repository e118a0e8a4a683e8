/*
 * Saves the paragraphs of a document's master region as picture files in a folder. doExport
 * settles options, folder, erasing and prefix, then passes the region to exportParagraphs, where
 * shownParagraph finds a paragraph with its words, exportOne names it and exportPara paints and
 * saves it. A manifest in the target folder lists the pictures written there; it is read before an
 * export, rewritten after it, and decides what erasing may remove. The window and progress bar are
 * kept in members during a run. Failed pictures don't stop the others but make the final report a
 * failure.
 */
#include "WSnippetExporter.h"

#include "PrefixRequestDlg.h"
#include "WCallStackGuard.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDocumentSynchroniser.h"
#include "WEnvironment.h"
#include "WPageMaker.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WProgressBarWaitWidget.h"
#include "WSettingsAndDefaults.h"
#include "WStackStore.h"
#include "WSubdocument.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QTextStream>
#include <QUrl>

#include <cmath>

// Its suffix is not a picture's, so the manifest can't list itself as a picture.
const char* const WSnippetExporter::MANIFEST_NAME = ".snippets-export";

namespace {
// Names read from the manifest end up in QFile::remove, so only a bare file name with a picture
// suffix passes. "../a.png" fails on the slash and "notes.txt" on the suffix.
bool isOwnPictureName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png");
}

QString withSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    // An empty folder stays empty: adding the slash would turn it into the root directory.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

WSnippetExporter::WSnippetExporter(QObject* parent) : QObject(parent)
{
}

WSnippetExporter::~WSnippetExporter() = default;

// Turns text into a file name part: characters that file systems refuse become spaces, runs of
// white space shrink to one, and dots and spaces at both ends go. "..a/b: c." becomes "a b c". The
// result can be empty, so callers need a substitute.
QString WSnippetExporter::sanitisedName(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const bool bad = c.unicode() < 0x20 || c.category() == QChar::Other_Control
                         || QStringLiteral("/\\:*?\"<>|").contains(c);
        out += bad ? QLatin1Char(' ') : c;
    }
    out = out.simplified();
    auto trimmable = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    // A leading dot would hide the file on Unix, and Windows drops trailing dots and spaces.
    while (!out.isEmpty() && trimmable(out.front()))
        out.remove(0, 1);
    while (!out.isEmpty() && trimmable(out.back()))
        out.chop(1);
    if (out.size() > MAX_TEXT_LENGTH) {
        // Length is counted in UTF-16 units, so the cut can fall inside a character or just after
        // a space or dot; both ends of that are handled below.
        out.truncate(MAX_TEXT_LENGTH);
        // Never leave half of a surrogate pair.
        if (out.back().isHighSurrogate())
            out.chop(1);
        while (!out.isEmpty() && trimmable(out.back()))
            out.chop(1);
    }
    return out;
}

// Strips full stops from the end together with the spaces between them: "Hello. . ." gives
// "Hello". A paragraph of nothing but dots comes out empty, and exportOne then skips it.
QString WSnippetExporter::paragraphNameText(const QString& text)
{
    QString t = text.trimmed();
    while (t.endsWith(QLatin1Char('.'))) {
        t.chop(1);
        t = t.trimmed();
    }
    return t;
}

QString WSnippetExporter::extensionFor(const ExportOptions::Values& options)
{
    if (options.imageFormat == ExportOptions::Png)
        return QStringLiteral("png");
    return options.extension == ExportOptions::JpegLong ? QStringLiteral("jpeg") : QStringLiteral("jpg");
}

QString WSnippetExporter::pictureFileName(const QString& folder, const QString& prefix, int index, int count,
                                          const QString& text, const ExportOptions::Values& options)
{
    QString name = sanitisedName(prefix);
    const QString textPart = sanitisedName(text);
    // A text that sanitising empties still needs a name: the number.
    const bool number = options.paraNumberInName || textPart.isEmpty() || !options.paraTextInName;
    const bool withText = options.paraTextInName && !textPart.isEmpty();
    // Two digits for fewer than 100 paragraphs, otherwise at least three. Index 4 of 20 with
    // prefix "Trip" and text "Hello?" gives "Trip05 - Hello"; of 150 it would be "Trip005 -
    // Hello".
    if (number)
        name += QStringLiteral("%1").arg(index + 1, count < 100 ? 2 : 3, 10, QLatin1Char('0'));
    if (number && withText)
        name += QStringLiteral(" - ");
    if (withText)
        name += textPart;
    return withSlash(folder) + name + QLatin1Char('.') + extensionFor(options);
}

// Reads the manifest and returns the names that still stand for a picture in the folder. Repeated
// names, vanished files and symbolic links are left out, so writing the result back also tidies
// the manifest. Without a manifest the list is empty, and no picture counts as the exporter's own.
QStringList WSnippetExporter::ownPictures(const QString& folder)
{
    const QDir dir(folder);
    QFile manifest(dir.filePath(QLatin1String(MANIFEST_NAME)));
    QStringList result;
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    QTextStream in(&manifest);
    while (!in.atEnd()) {
        const QString name = in.readLine().trimmed();
        if (!isOwnPictureName(name) || result.contains(name))
            continue;
        const QFileInfo info(dir.filePath(name));
        // Only plain files that lie in the folder itself.
        if (info.isFile() && !info.isSymLink() && info.absoluteDir() == dir)
            result << name;
    }
    return result;
}

bool WSnippetExporter::eraseOwnPictures(const QString& folder)
{
    W_CALLSTACK("WSnippetExporter::eraseOwnPictures");
    const QDir dir(folder);
    bool ok = true;
    // remove stands before ok, so the remaining pictures are still tried after one fails.
    for (const QString& name : ownPictures(folder))
        ok = QFile::remove(dir.filePath(name)) && ok;
    recordPictures(folder, {});
    return ok;
}

void WSnippetExporter::recordPictures(const QString& folder, const QStringList& fileNames)
{
    // The new list replaces the old manifest only on commit; if anything fails before that, the
    // old one stays and the caller isn't told.
    QSaveFile manifest(QDir(folder).filePath(QLatin1String(MANIFEST_NAME)));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&manifest);
    for (const QString& name : fileNames)
        out << name << '\n';
    // The stream holds text in its own buffer, which must reach the file before the commit.
    out.flush();
    manifest.commit();
}

// Returns the first region marked as master among all nested children of the desktop, or null when
// there is none.
WSubdocument* WSnippetExporter::masterRegion(WDesktop& desktop)
{
    const QList<WSubdocument*> regions = desktop.findChildren<WSubdocument*>();
    for (WSubdocument* region : regions)
        if (region->isMaster())
            return region;
    return nullptr;
}

// Paints the paragraph at the requested width into a first pixmap, then copies that into the final
// image with margins around it and, if asked, less width on the right. Returns false for an empty
// size, an image that can't be created or a failed save.
bool WSnippetExporter::exportPara(WParagraph& para, int pageWidthMM, const QString& fileName, const QString& format,
                                  const ExportOptions::Values& options)
{
    W_CALLSTACK("WSnippetExporter::exportPara");
    const QRect geometry = para.geometry();
    const double w = geometry.width();
    const double h = geometry.height();
    const int W = options.imageWidth;
    if (w <= 0 || h <= 0 || W <= 0)
        return false;
    // Keeps the proportions: a paragraph of 400 by 100 at an image width of 800 becomes 200 high.
    const double firstHeight = W / (w / h);
    const bool jpeg = format.compare(QLatin1String("JPG"), Qt::CaseInsensitive) == 0;
    // JPEG has no transparency, so its background is white; PNG starts fully transparent.
    const QColor background = jpeg ? QColor(Qt::white) : QColor(0, 0, 0, 0);
    QPixmap first(W, int(std::lround(firstHeight)));
    // A very flat paragraph can round to a height of 0, which gives a null pixmap.
    if (first.isNull())
        return false;
    first.fill(background);
    if (WCursorManager* cursor = WCursorManager::mgr())
        cursor->refreshCursor();
    para.drawToPixmap(first, !jpeg);

    double outWidth = W;
    double outHeight = firstHeight;
    if (options.cropToSentences) {
        double right = 0;
        const WDrawable* parent = para.parentDrawable();
        // Maps an item's bottom right corner through its matrix relative to the paragraph's parent
        // and keeps the largest x found. Null entries are passed over, as the lists hold guarded
        // pointers.
        auto reach = [&](const WDrawable* d) {
            if (!d)
                return;
            const QSize size = d->contentsSize();
            const QPointF corner = d->relativeMatrix(parent).map(QPointF(size.width(), size.height()));
            right = std::max(right, corner.x());
        };
        for (const QPointer<WPicword>& p : para.listPicwords())
            reach(p);
        for (const QPointer<WGraphic>& g : para.listWrapables())
            reach(g);
        // The same scale applies as for the height: in the example above, right = 250 gives (250 /
        // 100) * 200 = 500 pixels. With nothing to measure, the full width stays.
        if (right > 0)
            outWidth = (right / h) * outHeight;
    }
    // Without a paper width there is no page to measure the margin on.
    int margin = 0;
    // The page width is turned into inches to get pixels per inch. An image of 800 on a page of
    // 200 mm has 800 / 7.874 = 101.6, so a margin of 1 becomes 101 pixels. The uncropped width W
    // is used, so cropping doesn't change the margin.
    if (pageWidthMM > 0)
        margin = int(options.margin * (W / (pageWidthMM * 0.0393700787)));
    QImage out(int(std::lround(outWidth + 2 * margin)), int(std::lround(outHeight + 2 * margin)),
               QImage::Format_ARGB32);
    if (out.isNull())
        return false;
    out.fill(background);
    {
        // The block ends the painter before the image is saved. Cropping happens here too: what
        // reaches past the narrower image is clipped.
        QPainter painter(&out);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.drawPixmap(margin, margin, first);
    }
    return out.save(fileName, format.toLatin1().constData(), options.quality);
}

// Exports one paragraph and adds its file name to written. True also covers paragraphs that are
// passed over: a null one, one without text, and one whose existing picture the user wants to
// keep. False means that a picture was due and couldn't be made.
bool WSnippetExporter::exportOne(WParagraph* para, int index, int count, int pageWidthMM, const QString& base,
                                 const QString& prefix, const ExportOptions::Values& options, QStringList& written)
{
    if (!para)
        return true;
    const QString text = paragraphNameText(para->getAllText());
    if (text.isEmpty())
        return true;
    // The index counts skipped paragraphs as well, so an empty second paragraph leaves a gap: 01,
    // then 03.
    const QString fileName = pictureFileName(base, prefix, index, count, text, options);
    // Sanitised names cannot leave the folder; checked all the same.
    if (QFileInfo(fileName).absoluteDir() != QDir(base))
        return false;
    if (QFileInfo::exists(fileName)) {
        if (options.overwriteBehaviour == ExportOptions::Overwrite && options.confirmOverwrites
            && !confirmOverwrite(m_window, fileName))
            return true;
        QFile::remove(fileName);
    }
    const QString format = options.imageFormat == ExportOptions::Png ? QStringLiteral("PNG") : QStringLiteral("JPG");
    if (!exportPara(*para, pageWidthMM, fileName, format, options))
        return false;
    const QString name = QFileInfo(fileName).fileName();
    // A picture that replaces a recorded one keeps its single entry in the manifest.
    if (!written.contains(name))
        written << name;
    return true;
}

bool WSnippetExporter::exportParagraphs(const QList<WParagraph*>& paragraphs, int pageWidthMM,
                                        const QString& folder, const QString& prefix,
                                        const ExportOptions::Values& options)
{
    W_CALLSTACK("WSnippetExporter::exportParagraphs");
    const QString base = withSlash(folder);
    bool result = true;
    // Starting from the pictures already recorded keeps earlier exports in the manifest when this
    // one adds to them.
    QStringList written = ownPictures(base);
    const int count = int(paragraphs.size());
    for (int i = 0; i < count; ++i) {
        if (m_progress)
            m_progress->step();
        // exportOne stands before result, so a failure doesn't keep the later paragraphs from
        // being exported.
        result = exportOne(paragraphs.at(i), i, count, pageWidthMM, base, prefix, options, written) && result;
    }
    recordPictures(base, written);
    return result;
}

WParagraph* WSnippetExporter::shownParagraph(WSubdocument& master, int index)
{
    // As a person scrolling to it: the cursor goes to the paragraph's start
    // and the page that shows it comes near. A paragraph on a later page is
    // shown, with its words, by that page's text; the master region keeps
    // no words for it, so that one painted would be blank.
    if (WCursorManager* cursor = WCursorManager::mgr())
        cursor->newCursor(WCursorPosition(&master, index, 0), true, false);
    // Processing events below can delete the region or its pages, so both are guarded and tested
    // again on each turn.
    QPointer<WSubdocument> guard(&master);
    QPointer<WPageMaker> pages = WPageMaker::of(&master);
    QDeadlineTimer deadline(5000);
    while (guard && pages) {
        // Without a page or a page body there is nothing to wait for, and the master region's own
        // paragraph is returned at the end.
        const int page = pages->pageShowing(index, 0);
        WSubdocument* body = page > 0 ? pages->pageBody(page) : nullptr;
        if (!body)
            break;
        // Dropped words must first be brought back by waking the page; a later turn then finds the
        // paragraph complete.
        if (body->wordsDropped()) {
            pages->wakePage(page);
        } else if (WParagraph* para = body->paragraphAt(index); para && !para->wordsPending()) {
            return para;
        }
        // Tested after the attempt, so at least one is made. Each paragraph has its own limit of 5
        // seconds.
        if (deadline.hasExpired())
            break;
        // The page's text is laid out on the next turns.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
    // After a timeout this may be a paragraph whose words haven't arrived.
    return guard ? master.paragraphAt(index) : nullptr;
}

bool WSnippetExporter::exportParagraphs(WSubdocument& master, int pageWidthMM, const QString& folder,
                                        const QString& prefix, const ExportOptions::Values& options)
{
    W_CALLSTACK("WSnippetExporter::exportParagraphs");
    const QString base = withSlash(folder);
    bool result = true;
    QStringList written = ownPictures(base);
    QPointer<WSubdocument> guard(&master);
    // Counted once before the loop, so the digits in the file names keep the same width
    // throughout.
    const int count = int(master.listParagraphs().size());
    // The region can vanish while shownParagraph or a question runs the event loop; the loop then
    // ends, and what was written so far is still recorded.
    for (int i = 0; i < count && guard; ++i) {
        if (m_progress)
            m_progress->step();
        result = exportOne(shownParagraph(master, i), i, count, pageWidthMM, base, prefix, options, written)
                 && result;
    }
    recordPictures(base, written);
    return result;
}

void WSnippetExporter::doExport(QWidget* window, ExportOptions& options)
{
    W_CALLSTACK("WSnippetExporter::doExport");
    m_window = window;
    const QString appName = QApplication::applicationName();
    // askSetUp returns true however the options dialog was closed, so setUp is read again
    // afterwards.
    if (!options.values().setUp && (!askSetUp(window, options) || !options.values().setUp))
        return;
    // A copy, so the settings stay the same for the whole run even if the options change while
    // events are handled.
    const ExportOptions::Values values = options.values();
    WEnvironment* environment = WEnvironment::current();
    WDesktopWidget* widget = environment ? environment->documentWidget() : nullptr;
    WDesktop* desktop = widget ? widget->desktop() : nullptr;
    if (!desktop) {
        critical(window, appName, tr("No active document."));
        return;
    }
    // Guarded because the dialogs below run event loops in which the region could be deleted.
    QPointer<WSubdocument> region = masterRegion(*desktop);
    const int paragraphCount = region ? int(region->listParagraphs().size()) : 0;

    QString folder = values.alwaysAskPath ? chooseFolder(window, QDir::toNativeSeparators(values.path))
                                          : QDir::toNativeSeparators(values.path);
    folder = withSlash(folder);
    // mkdir creates only the last level, so the parent must exist. Its result isn't needed, as the
    // folder is tested again next.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        critical(window, QStringLiteral("Clipquill"), tr("Can't export to there. The directory doesn't exist. "));
        return;
    }
    // Only pictures from the manifest count: a folder that holds nothing but other files causes no
    // question and loses nothing.
    if (values.overwriteBehaviour == ExportOptions::Erase && !ownPictures(folder).isEmpty()) {
        if (values.confirmOverwrites && !confirmErase(window, folder))
            return;
        eraseOwnPictures(folder);
    }
    QString prefix;
    if (values.requestPrefix && !askPrefix(window, prefix))
        return;
    prefix = prefix.trimmed();

    WProgressBarWaitWidget* progress = nullptr;
    if (window) {
        progress = new WProgressBarWaitWidget(window);
        progress->resize(200, 20);
        // The bar is 200 by 20, so moving it back by half of each puts it in the middle of the
        // screen.
        if (QScreen* screen = window->screen())
            progress->move(screen->geometry().center() - QPoint(100, 10));
        progress->setTotalSteps(paragraphCount);
        progress->show();
    }
    WUserEventManager* events = WUserEventManager::mgr();
    // Remembers whether the marking was on, so that it is switched off for the painting and put
    // back only if this call changed it.
    const bool hideSpelling = events && events->settings().showSpellErrors();
    if (hideSpelling)
        events->settings().setShowSpellErrors(false);
    // The division takes the paper width to millimetres, so 2100 becomes 210.
    const int pageWidthMM = desktop->paperSize().width() / 10;
    m_progress = progress;
    // Without a region there is nothing to export, which counts as success.
    const bool ok = !region || exportParagraphs(*region, pageWidthMM, folder, prefix, values);
    // Cleared before the bar is deleted, so no later export can step a deleted widget.
    m_progress = nullptr;
    if (hideSpelling)
        events->settings().setShowSpellErrors(true);
    delete progress;
    report(window, ok, folder);
}

// Cancel is the default button, so pressing Enter by habit erases nothing.
bool WSnippetExporter::confirmErase(QWidget* window, const QString& folder)
{
    return QMessageBox::warning(window, QStringLiteral("Clipquill"),
                                tr("Target directory is not empty. Do you want to proceed by erasing the contents of "
                                   "the target directory ")
                                    + QLatin1Char('(') + QDir::toNativeSeparators(folder) + QStringLiteral(")?"),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

bool WSnippetExporter::confirmOverwrite(QWidget* window, const QString& fileName)
{
    return QMessageBox::warning(window, QStringLiteral("Clipquill"),
                                tr("The target file exists. Do you want to proceed by overwriting the old file")
                                    + QLatin1Char('(') + QDir::toNativeSeparators(fileName) + QStringLiteral(")?"),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

QString WSnippetExporter::chooseFolder(QWidget* window, const QString& start)
{
    return QFileDialog::getExistingDirectory(window, tr("Choose a directory to export to"), start,
                                             QFileDialog::ShowDirsOnly);
}

// On cancel the caller's prefix stays unchanged and false ends the export.
bool WSnippetExporter::askPrefix(QWidget*, QString& prefix)
{
    PrefixRequestDlg dialog;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    prefix = dialog.prefix();
    return true;
}

bool WSnippetExporter::askSetUp(QWidget* window, ExportOptions& options)
{
    const auto answer = QMessageBox::information(
        window, QApplication::applicationName(),
        tr("You must set up your export options before exporting for the first time. Click Ok to do that now."),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer != QMessageBox::Ok)
        return false;
    // The dialog's result isn't passed on; the caller looks at the options themselves.
    options.exec();
    return true;
}

void WSnippetExporter::report(QWidget* window, bool ok, const QString& folder)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(),
                    ok ? tr("Export complete.") : tr("Export failed, couldn't write one or more of the images"),
                    QMessageBox::NoButton, window);
    QPushButton* open = box.addButton(tr(" Open export dir "), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Ok);
    box.exec();
    // The two buttons are told apart by pointer, since the custom one has no standard code.
    if (box.clickedButton() == open)
        showFolder(folder);
}

void WSnippetExporter::showFolder(const QString& folder)
{
    // The desktop's own file manager, without waiting for it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void WSnippetExporter::critical(QWidget* window, const QString& title, const QString& text)
{
    QMessageBox::critical(window, title, text, QMessageBox::Ok);
}

#include "moc_WSnippetExporter.cpp"
