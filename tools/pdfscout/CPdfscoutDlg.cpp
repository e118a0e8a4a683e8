/*
 * Shows one dialog whose two buttons lead to installed PDF guides. Both slots follow the same
 * path: look up the launcher, work out the folder, check it, then let the user pick a file and
 * start the launcher on it. They differ in where the folder comes from, registry values or the
 * shared documents, and in the check made on it. Nothing is kept between clicks, so each click
 * looks everything up afresh, and problems are reported through tell().
 */
#include "CPdfscoutDlg.h"
#include "CToolAbout.h"
#include "WRegistryStore.h"
#include "WSpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The result of readString is not examined; the caller tests the returned text and takes an empty
// one to mean the program is not installed.
QString documentPathFixed(const QString& programKey)
{
    QString value;
    WRegistryStore::readString(WRegistryStore::LocalMachine, programKey, QStringLiteral("Document Path Fixed"), &value);
    return value;
}

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

CPdfscoutDlg::CPdfscoutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Load pdf files for Picture Access Scheme"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(QStringLiteral("Click on the appropriate button below to go straight to the pdf files "
                                                  "for the Picture Access Scheme, or for other Pellix pdfs that you have "
                                                  "installed. "),
                                   this));
    layout->addWidget(wrappedLabel(QStringLiteral("Si las guías en pdf no están instaladas, puede descargarlas de %1 "
                                                  "o instalarlas desde el CD del PAS.")
                                       .arg(WebAddress()),
                                   this));
    auto* scheme = new QPushButton(QStringLiteral("Load pdf file from the Picture Access Scheme"), this);
    auto* other = new QPushButton(QStringLiteral("Load other Pellix pdf files"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, so without this Enter could
    // trigger one of them.
    scheme->setAutoDefault(false);
    other->setAutoDefault(false);
    connect(scheme, &QPushButton::clicked, this, &CPdfscoutDlg::OnLoadPasPdf);
    connect(other, &QPushButton::clicked, this, &CPdfscoutDlg::OnLoadOtherPdf);
    layout->addWidget(scheme);
    layout->addWidget(other);
    setMinimumWidth(460);
    AddToolAboutBox(this, QStringLiteral("Pdfscout"));
}

QString CPdfscoutDlg::WebAddress()
{
    return QStringLiteral("https://www.pellix.example/pdf");
}

QString CPdfscoutDlg::NoReaderText()
{
    return QStringLiteral("Acrobat reader is not installed. Ask your system administrator to download and install a "
                          "free copy from the Adobe web site");
}

QString CPdfscoutDlg::NothingInstalledText()
{
    return QStringLiteral("Neither Vantrel:Folionne nor Marquetry are installed. The pdf will not exist");
}

QString CPdfscoutDlg::NoSchemePdfsText()
{
    return QStringLiteral("There are no PAS pdfs instaled. You can get these from ") + WebAddress();
}

QString CPdfscoutDlg::NoOtherPdfsText()
{
    return QStringLiteral("There are no Pellix pdfs available. You can download these from ") + WebAddress();
}

QString CPdfscoutDlg::SchemeGuideFolder()
{
    // A non-empty value decides at once: the older key is read only when this one is empty, and
    // whether the folder exists is left to the caller. A value of /srv/docs here gives
    // /srv/docs/FNK PDF.
    const QString folionne = documentPathFixed(QStringLiteral("Software\\Pellix\\Vantrel\\Folionne\\Application"));
    if (!folionne.isEmpty())
        return QDir(folionne).filePath(QStringLiteral("FNK PDF"));
    const QString older = documentPathFixed(QStringLiteral("Software\\Pellix\\MQY2000\\Application"));
    if (!older.isEmpty())
        return QDir(older).filePath(QStringLiteral("Activity Pack PDF"));
    return QString();
}

QString CPdfscoutDlg::OtherGuideFolder()
{
    // The guides an administrator put in the folder shared by every user,
    // whether or not this user may write there.
    return QDir(WSpecialFolders::pathToRead(WSpecialFolders::SharedDocuments)).filePath(QStringLiteral("Pellix PDF"));
}

void CPdfscoutDlg::OnLoadPasPdf()
{
    const QString reader = findPdfReader();
    const QString folder = SchemeGuideFolder();
    if (folder.isEmpty()) {
        tell(NothingInstalledText());
        return;
    }
    // The registry can name a documents folder that has no guide folder in it, so this case gets a
    // message separate from nothing being installed.
    if (!QDir(folder).exists()) {
        tell(NoSchemePdfsText());
        return;
    }
    openPdfWithReader(reader, folder);
}

void CPdfscoutDlg::OnLoadOtherPdf()
{
    const QString reader = findPdfReader();
    const QString folder = OtherGuideFolder();
    // Being able to open info.txt is the whole test for guides being present; its contents are not
    // read.
    QFile info(QDir(folder).filePath(QStringLiteral("info.txt")));
    if (!info.open(QIODevice::ReadOnly)) {
        tell(NoOtherPdfsText());
        return;
    }
    info.close();
    openPdfWithReader(reader, folder);
}

// Reports a missing launcher itself and still returns the empty path. The slots carry on with it,
// and openPdfWithReader() then starts nothing.
QString CPdfscoutDlg::findPdfReader()
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (reader.isEmpty())
        tell(NoReaderText());
    return reader;
}

void CPdfscoutDlg::openPdfWithReader(const QString& reader, const QString& folder)
{
    // Qt's own dialog is used, in read-only mode, so files and folders cannot be renamed or
    // created while picking a guide. Cancelling gives an empty string.
    const QString guide = QFileDialog::getOpenFileName(this, QString(), folder, QStringLiteral("pdf files (*.pdf)"),
                                                       nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    if (guide.isEmpty() || reader.isEmpty())
        return;
    // The guide is one argument of its own: no shell reads its name. The
    // reader is not watched.
    QProcess::startDetached(reader, {guide});
}

void CPdfscoutDlg::tell(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

#include "moc_CPdfscoutDlg.cpp"
