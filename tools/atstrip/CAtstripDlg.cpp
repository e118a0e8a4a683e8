/*
 * Runs one conversion from the choice of a file to the message about its outcome. The button leads
 * to OnChooseWordlist, which asks for a file, remembers its folder in the INI file and passes the
 * path to ProcessWordlist. That method reads the file, lets CAtstripConverter do the work on the
 * bytes and saves the result beside the original. Each way out of it shows one message and returns
 * the matching Outcome.
 */
#include "CAtstripDlg.h"
#include "CAtstripConverter.h"
#include "CToolAbout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Reading and writing the setting both build their key from these two names, giving
// "Application/Last word path". A change here makes folders already remembered unfindable.
const char* const SettingsGroup = "Application";
const char* const LastPathKey = "Last word path";

QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The labels and the button get this dialog as parent, so Qt deletes them with it.
CAtstripDlg::CAtstripDlg(const QString& settingsFile, const QString& defaultFolder, QWidget* parent)
    : QDialog(parent), m_settingsFile(settingsFile), m_defaultFolder(defaultFolder)
{
    setWindowTitle(QStringLiteral("Create Wordlist for Coloured symbols"));
    auto* layout = new QVBoxLayout(this);
    auto* choose = new QPushButton(QStringLiteral("Choose word list"), this);
    choose->setObjectName(QStringLiteral("chooseWordlist"));
    connect(choose, &QPushButton::clicked, this, &CAtstripDlg::OnChooseWordlist);
    layout->addWidget(wrapped(QStringLiteral("When you have chosen the wordlist it will be loaded and processed.  It will "
                                             "be saved out with a file name that adds _co. For example PellixA.mox will "
                                             "be saved as PellixA_co.mox "),
                              this));
    layout->addWidget(
        wrapped(QStringLiteral("When used in Marquetry this new  list will then produce the coloured symbols."), this));
    layout->addWidget(wrapped(QStringLiteral("This program can only change the Pellix Pavix Symbols from black and white "
                                             "to colour. Other symbols will remain unchanged."),
                              this));
    layout->addWidget(choose, 0, Qt::AlignHCenter);
    setMinimumWidth(460);
    AddToolAboutBox(this, QStringLiteral("Atstrip"));
}

QString CAtstripDlg::CannotOpenText()
{
    return QStringLiteral("The word list file cannot be opened. Please use the file menu to open an alternative word "
                          "list.");
}

QString CAtstripDlg::DamagedText()
{
    return QStringLiteral("El archivo de la lista de palabras está dañado: termina antes de su última palabra. No se ha convertido nada.");
}

QString CAtstripDlg::NothingConvertedText()
{
    return QStringLiteral("Your wordlist contains no new Pellix Pavix Symbols and so cannot be processed");
}

QString CAtstripDlg::FinishedText()
{
    return QStringLiteral("Finished");
}

// The path takes the place of %1; the caller passes it with the platform's own separators.
QString CAtstripDlg::CannotWriteText(const QString& path)
{
    return QStringLiteral("No se ha podido guardar la nueva lista de palabras como %1. No se ha escrito nada.").arg(path);
}

// The INI file is opened anew on each call, so a folder stored by an earlier choice is picked up.
// Without a stored value the default folder is returned.
QString CAtstripDlg::LastWordPath() const
{
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    return settings.value(QStringLiteral("%1/%2").arg(QLatin1String(SettingsGroup), QLatin1String(LastPathKey)),
                          m_defaultFolder)
        .toString();
}

void CAtstripDlg::OnChooseWordlist()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), LastWordPath(),
                                                      QStringLiteral("wordlist files (*.mox)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    // Cancelling the file dialog gives an empty path; the remembered folder then stays as it was.
    if (path.isEmpty())
        return;
    {
        // The block ends the life of the settings object before the conversion starts, and its
        // destructor writes the value out. The folder is therefore remembered even when the chosen
        // list turns out to be damaged or has nothing to convert.
        QSettings settings(m_settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("%1/%2").arg(QLatin1String(SettingsGroup), QLatin1String(LastPathKey)),
                          QFileInfo(path).absolutePath());
    }
    ProcessWordlist(path);
}

CAtstripDlg::Outcome CAtstripDlg::ProcessWordlist(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        tell(CannotOpenText());
        return Outcome::CannotOpen;
    }
    QList<QByteArray> lines;
    // A damaged file stops here although lines may already hold the entries read before the break,
    // so no partial list is ever converted.
    if (CAtstripConverter::ReadLines(in.readAll(), &lines) == CAtstripConverter::ReadResult::Damaged) {
        tell(DamagedText());
        return Outcome::Damaged;
    }
    // Override cursors are stacked, so this call needs exactly one restore on each path. The
    // restore comes before the message in both cases; otherwise the box would appear under the
    // wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<QByteArray> converted = CAtstripConverter::ConvertLines(lines);
    if (converted.isEmpty()) {
        QApplication::restoreOverrideCursor();
        tell(NothingConvertedText());
        return Outcome::NothingConverted;
    }
    const QString outPath = CAtstripConverter::OutputPath(path);
    const QByteArray bytes = CAtstripConverter::WriteLines(converted);
    // QSaveFile writes to a temporary file and puts it in place of the target only on commit. If
    // opening, writing or committing fails, an earlier "_co.mox" of that name keeps its contents.
    QSaveFile out(outPath);
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    QApplication::restoreOverrideCursor();
    // Only a list that is really there is "Finished".
    if (!written) {
        tell(CannotWriteText(QDir::toNativeSeparators(outPath)));
        return Outcome::CannotWrite;
    }
    tell(FinishedText());
    return Outcome::Written;
}

// The box is modal, so ProcessWordlist does not return its outcome until the user has closed it.
void CAtstripDlg::tell(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

#include "moc_CAtstripDlg.cpp"
