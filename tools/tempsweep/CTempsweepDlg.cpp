/*
 * Moves leftover autosave files into the documents folder and offers to mail the copies. accept()
 * drives it all: moveAutosaves() copies and then deletes each file and records the copies in
 * m_copies, and sendCopies() hands that list to the desktop's mail composer. The composer runs
 * asynchronously, and m_mail is non-null exactly while its outcome is awaited, which blocks
 * further presses. The window closes through accept() only once the composer has reported success;
 * otherwise it stays open and can be used again.
 */
#include "CTempsweepDlg.h"
#include "CAutosaveFiles.h"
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
    // readAll() returns whatever it got before a failure, so only the error check below tells a
    // short read from a complete file.
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    // Unless commit() succeeds, QSaveFile discards what was written and leaves an existing target
    // as it was.
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace

CTempsweepDlg::CTempsweepDlg(const QString& autosaveFolder, const QString& documentsFolder, QWidget* parent)
    : QDialog(parent), m_autosaveFolder(autosaveFolder), m_documentsFolder(documentsFolder)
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

QString CTempsweepDlg::NoAutosaveText()
{
    return QStringLiteral("No hay ningún archivo de auto-guardado de Folionne que eliminar: Folionne puede abrirse con "
                          "normalidad.");
}

QString CTempsweepDlg::MovedText(const QStringList& copies)
{
    QStringList shown;
    for (const QString& copy : copies)
        shown << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(copy));
    // Both values go in through a single arg() call, so a path that happens to contain "%2" is not
    // itself filled in.
    return QStringLiteral("Se ha eliminado el archivo de auto-guardado. Su copia está en %1; envíela por correo "
                          "electrónico a \"%2\".")
        .arg(shown.join(QStringLiteral(", ")), SupportAddress());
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

QStringList CTempsweepDlg::Autosaves() const
{
    // The folder is listed anew on each call, so files already moved no longer appear.
    QStringList paths;
    for (const QFileInfo& info : CAutosaveFiles::Orphans(m_autosaveFolder))
        paths << info.absoluteFilePath();
    return paths;
}

QString CTempsweepDlg::CopyPath(int n) const
{
    return QDir(m_documentsFolder)
        .filePath(n == 0 ? QStringLiteral("emailToPellix.fnk") : QStringLiteral("emailToPellix-%1.fnk").arg(n + 1));
}

void CTempsweepDlg::accept()
{
    // A second press here would otherwise replace m_mail while the first process still reports
    // through it.
    if (m_mail)
        return; // the composer is being opened
    // The failure has already been shown to the user by moveAutosaves(), so nothing more is said
    // here.
    if (!moveAutosaves())
        return;
    // Nothing moved now or before: the person is told there was none.
    if (m_copies.isEmpty()) {
        tell(NoAutosaveText());
        return;
    }
    // Without a mail composer there is nothing to offer, so the user is told where the copies are
    // and which address to send them to.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty()) {
        tell(MovedText(m_copies));
        return;
    }
    QMessageBox ask(QMessageBox::Question, windowTitle(), AskToSendText(), QMessageBox::Yes | QMessageBox::No, this);
    // Declining leaves the window open with m_copies intact, so pressing again finds no autosaves
    // but repeats the offer for the same copies.
    if (ask.exec() != QMessageBox::Yes) {
        tell(MovedText(m_copies));
        return;
    }
    sendCopies();
}

bool CTempsweepDlg::moveAutosaves()
{
    const QStringList sources = Autosaves();
    // A second press finds none and keeps the earlier copies.
    if (sources.isEmpty())
        return true;
    QStringList copies;
    for (int n = 0; n < sources.size(); ++n) {
        const QString& source = sources.at(n);
        // The autosave is removed only once its copy is whole: it may be
        // the user's only copy of the work.
        if (!copyWhole(source, CopyPath(n))) {
            tell(CopyFailedText(CopyPath(n)));
            return false;
        }
        if (!QFile::remove(source)) {
            tell(DeleteFailedText(source));
            return false;
        }
        // The note goes after its autosave, and its removal is not checked: a note left behind
        // does not stop the sweep.
        QFile::remove(CAutosaveFiles::NotePath(source));
        copies << CopyPath(n);
    }
    // Reached only when every source was copied and deleted, and with at least one of them, so the
    // stored list is never replaced by an empty one.
    m_copies = copies;
    return true;
}

void CTempsweepDlg::sendCopies()
{
    m_mail = new QProcess(this);
    QStringList arguments = {QStringLiteral("--subject"), QStringLiteral("Problem fnk file"), QStringLiteral("--body"),
                             QStringLiteral("Auto-save fnk causing problems is attached")};
    // Each copy adds its own pair of arguments: two copies give --attach, first path, --attach,
    // second path, with the address last.
    for (const QString& copy : std::as_const(m_copies))
        arguments << QStringLiteral("--attach") << copy;
    arguments << SupportAddress();
    // Runs once per process, whichever signal ends it. deleteLater() is needed because the process
    // is still emitting that signal, and m_mail is cleared before tell() so that presses work
    // again. QDialog::accept() is named in full because a plain accept() would start the whole
    // sequence over.
    const auto done = [this](bool opened) {
        m_mail->deleteLater();
        m_mail = nullptr;
        if (opened)
            QDialog::accept();
        else
            tell(NoMailClientText());
    };
    // A process that fails to start never emits finished(), so it is handled here. Other errors
    // are ignored at this point: a crash, for one, is followed by finished(), and handling both
    // would call done() twice.
    connect(m_mail, &QProcess::errorOccurred, this, [done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(false);
    });
    connect(m_mail, &QProcess::finished, this, [done](int exitCode, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && exitCode == 0);
    });
    // Started only after both connections are made, since a failure to start may be signalled
    // before start() returns.
    m_mail->start(QStringLiteral("xdg-email"), arguments);
}

void CTempsweepDlg::tell(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

#include "moc_CTempsweepDlg.cpp"
