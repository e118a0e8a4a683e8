/*
 * Collects the facts of a failure when an exception is built and lays them out as report text on
 * request. The constructor keeps the call-stack snapshot as text, and derived classes can add
 * frames below it. exceptionInformation() joins that text with the module, build and locale, and
 * asks the derived class for its type name and explanation.
 */
#include "WException.h"
#include "WCallStack.h"
#include "parlancore.h"

#include <QLocale>

WException::WException(const QStringList& lines)
    : m_lines(lines)
{
    // Exceptions built while an earlier one is still being handled share
    // its snapshot, so the report shows where the trouble began.
    WCallStack::takeSnapshot();
    m_backtrace = WCallStack::snapshotText();
}

void WException::appendToBacktrace(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    // The newline parts the new block from the text before it. Each added line ends with its own
    // newline, so a second call leaves a blank line between the two blocks.
    if (!m_backtrace.isEmpty())
        m_backtrace += QLatin1Char('\n');
    for (const QString& line : lines)
        m_backtrace += line + QLatin1Char('\n');
}

WException::WException(const WException& other) = default;
WException& WException::operator=(const WException& other) = default;
WException::~WException() = default;

QString WException::exceptionInformation() const
{
    // A report can be asked for while no application object exists; the module name is then empty.
    const parlancore* app = parlancore::pcl;
    const QString module = app ? app->moduleName() : QString();
    const QLocale system = QLocale::system();

    QString text;
    text += QStringLiteral("Crashing Module: ") + module + QStringLiteral("\n\n");
    text += QStringLiteral("Build Id: ") + parlancore::buildId() + QStringLiteral("\n\n");
    text += QStringLiteral("Locale: ") + QLocale::territoryToString(system.territory())
            + QStringLiteral(" (") + QLocale::languageToString(system.language())
            + QStringLiteral(")\n\n");
    text += QStringLiteral("Crash Type: ") + QString::fromLatin1(className()) + QStringLiteral("\n\n");
    text += QStringLiteral("Crash information:\n\n") + displayInfo() + QStringLiteral("\n\n");
    // The heading is repeated for each line: two lines give two sections, an empty list gives
    // none.
    for (const QString& line : m_lines)
        text += QStringLiteral("Additional Information:\n\n") + line + QStringLiteral("\n\n");
    text += QStringLiteral("Backtrace:\n\n") + m_backtrace;
    return text;
}
