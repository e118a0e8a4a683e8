/*
 * Plays a sound file chosen by the user. The WFileBrowserCommand base holds the file name and
 * takes the filter, start folder and dialog title from the overrides here. A run checks the file's
 * suffix, makes a WSound on first use and starts it. The creator is registered with
 * WDrawableFactory during static initialisation.
 */
#include "WSoundCommand.h"

#include "WCommandIcon.h"
#include "WDrawableFactory.h"
#include "WCommandFolders.h"
#include "WSound.h"

#include <QFileInfo>

namespace {
WDrawable* createWSoundCommand(QObject* parent)
{
    return new nsUserCommand::WSoundCommand(parent);
}
const bool registeredWSoundCommand =
    WDrawableFactory::instance().registerDrawable(WDrawableFactory::userCommandKey(QStringLiteral("WSoundCommand")), createWSoundCommand);
} // namespace

namespace nsUserCommand {

WSoundCommand::WSoundCommand(QObject* parent)
    : WFileBrowserCommand(parent)
{
    setIcon(WCommandIcon::get(QStringLiteral("sound-command")));
    setAsynchronous(false);
}

WSoundCommand::~WSoundCommand() = default;

QString WSoundCommand::shortlistDisplayName() const
{
    return tr("Play sound");
}

QString WSoundCommand::displayName() const
{
    return tr("play sound");
}

QString WSoundCommand::commandDescription() const
{
    return tr("Plays a specified sound file. The sound file must be a .wav or .mp3 compatible format.");
}

WDrawable* WSoundCommand::createOneOf(QObject* parent) const
{
    return new WSoundCommand(parent);
}

void WSoundCommand::execute()
{
    // The sound plays on while the cell's next action runs.
    if (!isValid())
        return;
    const QString path = filename();
    // The suffix is the part after the last dot, so "bell.old.MP3" gives "MP3". The test looks for
    // wav or mp3 inside it and ignores case; a name without a suffix is turned away.
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.contains(QLatin1String("wav"), Qt::CaseInsensitive)
        && !suffix.contains(QLatin1String("mp3"), Qt::CaseInsensitive))
        return;
    // One player is kept and reused for later runs. The command is its parent, so it is destroyed
    // with the command.
    if (!m_player)
        m_player = new WSound(this);
    // The file must be set before play, since a reused player still has the previous one.
    m_player->setFilename(path);
    m_player->play();
}

WSound* WSoundCommand::player() const
{
    return m_player;
}

// Qt separates filter entries with two semicolons. The patterns stay outside tr so that a
// translation can't alter them.
QString WSoundCommand::fileFilter() const
{
    return tr("Supported Sound Files", "Notes to Translators: Sound files in the context of *.wav and *.mp3 formats.")
        + QStringLiteral(" (*.wav *.mp3)") + QStringLiteral(";;") + tr("Supported Wave Files")
        + QStringLiteral(" (*.wav)") + QStringLiteral(";;") + tr("Supported MP3 Files") + QStringLiteral(" (*.mp3)");
}

QString WSoundCommand::startDir() const
{
    return WCommandFolders::path(WDir::SoundResources);
}

QString WSoundCommand::dialogTitle() const
{
    return tr("Choose a sound file to play");
}

} // namespace nsUserCommand

#include "moc_WSoundCommand.cpp"
