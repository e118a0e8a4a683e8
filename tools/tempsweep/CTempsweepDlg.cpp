#include "CTempsweepDlg.h"
#include "CToolAbout.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QLabel* wrappedText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A copy that is known to be whole: written beside the target and put in
// its place only once every byte is there.
bool copyWhole(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace

CTempsweepDlg::CTempsweepDlg(const QString& tempFolder, const QString& documentsFolder, QWidget* parent)
    : QDialog(parent), m_tempFolder(tempFolder), m_documentsFolder(documentsFolder)
{
    setWindowTitle(QStringLiteral("Eliminar archivo de auto-guardado dañado"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedText(QStringLiteral("Haga clic en Aceptar para eliminar su archivo de auto-guardado. Este "
                                                 "archivo también se copiará en su carpeta \"Mis Documentos\" con el "
                                                 "nombre \"emailToPellix.fnk\". "),
                                  this));
    layout->addWidget(wrappedText(QStringLiteral("Por favor, envíe por correo electrónico este archivo a \"%1\" de manera "
                                                 "que podamos corregir cualquier problema que pueda haber causado la "
                                                 "corrupción del archivo.")
                                      .arg(SupportAddress()),
                                  this));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* accept = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    accept->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTempsweepDlg::accept);
    layout->addWidget(buttons);
    setMinimumWidth(460);
    AddToolAboutBox(this, QStringLiteral("Tempsweep"));
}

QString CTempsweepDlg::SupportAddress()
{
    return QStringLiteral("soporte@pellix.example");
}

QString CTempsweepDlg::AskToSendText()
{
    return QStringLiteral("¿Desea enviar el archivo a Pellix ahora?");
}

QString CTempsweepDlg::NoMailClientText()
{
    return QStringLiteral("Could not open your email client");
}

QString CTempsweepDlg::CopyFailedText(const QString& target)
{
    return QStringLiteral("No se ha podido copiar el archivo de auto-guardado en \"%1\". El archivo de auto-guardado "
                          "no se ha eliminado.")
        .arg(QDir::toNativeSeparators(target));
}

QString CTempsweepDlg::DeleteFailedText(const QString& source)
{
    return QStringLiteral("No se ha podido eliminar el archivo de auto-guardado \"%1\".").arg(QDir::toNativeSeparators(source));
}

QString CTempsweepDlg::AutosavePath() const
{
    return QDir(m_tempFolder).filePath(QStringLiteral("temp.fnk"));
}

QString CTempsweepDlg::CopyPath() const
{
    return QDir(m_documentsFolder).filePath(QStringLiteral("emailToPellix.fnk"));
}

void CTempsweepDlg::accept()
{
    if (m_mail)
        return; // the composer is being opened
    if (!moveAutosave())
        return;
    // Without a copy there is nothing to send.
    if (!QFile::exists(CopyPath()))
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        return;
    QMessageBox ask(QMessageBox::Question, windowTitle(), AskToSendText(), QMessageBox::Yes | QMessageBox::No, this);
    if (ask.exec() != QMessageBox::Yes)
        return;
    sendCopy();
}

bool CTempsweepDlg::moveAutosave()
{
    const QString source = AutosavePath();
    // No autosave (a second press, or none was written): nothing to move.
    if (!QFile::exists(source))
        return true;
    // The autosave is removed only once its copy is whole: it may be the
    // user's only copy of the work.
    if (!copyWhole(source, CopyPath())) {
        tell(CopyFailedText(CopyPath()));
        return false;
    }
    if (!QFile::remove(source)) {
        tell(DeleteFailedText(source));
        return false;
    }
    return true;
}

void CTempsweepDlg::sendCopy()
{
    m_mail = new QProcess(this);
    const QStringList arguments = {QStringLiteral("--subject"), QStringLiteral("Problem fnk file"),
                                   QStringLiteral("--body"),    QStringLiteral("Auto-save fnk causing problems is attached"),
                                   QStringLiteral("--attach"),  CopyPath(),
                                   SupportAddress()};
    const auto done = [this](bool opened) {
        m_mail->deleteLater();
        m_mail = nullptr;
        if (opened)
            QDialog::accept();
        else
            tell(NoMailClientText());
    };
    connect(m_mail, &QProcess::errorOccurred, this, [this, done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(false);
    });
    connect(m_mail, &QProcess::finished, this, [done](int exitCode, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && exitCode == 0);
    });
    m_mail->start(QStringLiteral("xdg-email"), arguments);
}

void CTempsweepDlg::tell(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

#include "moc_CTempsweepDlg.cpp"
