/*
 * Builds the text of a freedesktop desktop entry that starts the program on one numbered
 * interface, and saves it as an executable file. The constructor takes the button's data and
 * setProgram the paths; setProgram has to come before contents or writeTo, or the Exec line would
 * hold an empty quoted program. writeTo takes the file name from the sanitised title and the text
 * from contents, which quotes the program first and escapes the finished value afterwards.
 */
#include "WDesktopShortcut.h"

#include "WSnippetExporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

WDesktopShortcut::WDesktopShortcut(int buttonNumber, const QString& buttonName, const QString& pictureFile,
                                   const QString& key)
    : m_number(buttonNumber), m_name(buttonName), m_picture(pictureFile), m_key(key)
{
}

void WDesktopShortcut::setProgram(const QString& program, const QString& workingFolder, const QString& iconFolder)
{
    m_program = program;
    m_workingFolder = workingFolder;
    m_iconFolder = iconFolder;
}

QString WDesktopShortcut::title() const
{
    // Without a button name, "pics/cat.big.png" gives "cat.big": the folder and only the last
    // suffix go.
    const QString what = m_name.isEmpty() ? QFileInfo(m_picture).completeBaseName() : m_name;
    return QCoreApplication::translate("WSymLauncherConfigWidget", "Launch for %1").arg(what);
}

QString WDesktopShortcut::description() const
{
    return QCoreApplication::translate("WSymLauncherConfigWidget", "Interface for %1")
        .arg(m_name.isEmpty() ? m_picture : m_name);
}

QString WDesktopShortcut::arguments() const
{
    return QStringLiteral("-interface ") + QString::number(m_number) + QStringLiteral(" -key ") + m_key;
}

QString WDesktopShortcut::iconFile() const
{
    QString folder = m_iconFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The number is padded to two digits but not cut: 7 gives quillpage-07.svg, 123 gives
    // quillpage-123.svg.
    return folder + QStringLiteral("quillpage-%1.svg").arg(m_number, 2, 10, QLatin1Char('0'));
}

QString WDesktopShortcut::fileName() const
{
    QString name = WSnippetExporter::sanitisedName(title());
    // An empty name would leave a file called just ".desktop".
    if (name.isEmpty())
        name = QStringLiteral("Quillpage");
    return name + QStringLiteral(".desktop");
}

QString WDesktopShortcut::quotedExecArgument(const QString& argument)
{
    // Inside double quotes the four characters '"', '`', '$' and '\' take a
    // backslash; the entry's own escaping doubles every backslash again.
    QString quoted;
    // A program a$b becomes "a\$b" here, quotes included; escapedValue later makes it "a\\$b" in
    // the file.
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString WDesktopShortcut::escapedValue(const QString& value)
{
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c.unicode() < 0x20 ? QChar(QLatin1Char(' ')) : c; break;
        }
    }
    return out;
}

QString WDesktopShortcut::contents() const
{
    // Only the key's hexadecimal digits and the number reach the command
    // line besides the quoted program.
    QString key;
    // The key is written unquoted, so no space or quote may stay in it: "ab-12 c" becomes "ab12c".
    for (QChar c : m_key)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            key += c;
    const QString exec = quotedExecArgument(m_program) + QStringLiteral(" -interface ") + QString::number(m_number)
                         + QStringLiteral(" -key ") + key;
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=") + escapedValue(title()) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + escapedValue(description()) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + escapedValue(exec) + QLatin1Char('\n');
    // An empty working folder leaves the Path line out altogether.
    if (!m_workingFolder.isEmpty())
        text += QStringLiteral("Path=") + escapedValue(m_workingFolder) + QLatin1Char('\n');
    text += QStringLiteral("Icon=") + escapedValue(iconFile()) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("Categories=Education;Office;\n");
    return text;
}

bool WDesktopShortcut::writeTo(const QString& folder, QString* writtenPath) const
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString path = QDir(folder).filePath(fileName());
    // The finished path must lie directly in the folder, not above or below it.
    if (QFileInfo(path).absoluteDir() != QDir(folder))
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an older entry as it was. A write error also makes commit fail, which is why the
    // result of write is not tested.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents().toUtf8());
    if (!file.commit())
        return false;
    // Desktops start only entries that their owner marked as executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // Set only on success; on failure the caller's string keeps its old value.
    if (writtenPath)
        *writtenPath = path;
    return true;
}
