/*
 * Moves the leading values between memory and the application's drawable defaults, and switches
 * the leading in use. Only the value in use is kept, not its level, so the level has to be
 * searched for again when asked.
 */
#include "WSubdocument.h"

#include "PellixGuiApp.h"
#include "WLogger.h"
#include "WTracer.h"

// The text region's leading between paragraphs: five levels kept as the
// region's drawable defaults, and the one in use.

QString WSubdocument::defaultsClassName() const
{
    // The run-time class name, so a subclass with its own meta-object keeps separate defaults.
    return QString::fromLatin1(metaObject()->className());
}

void WSubdocument::readDefaults()
{
    if (!PellixGuiApp::exists())
        return;
    // The second round reads back what writeHardDefaults() stored, as that leaves m_ipLevels
    // untouched.
    for (int round = 0; round < 2; ++round) {
        bool last = false;
        for (int level = 0; level < 5; ++level) {
            QString value;
            const bool found = PellixGuiApp::app().readDrawableDefault(defaultsClassName(),
                                                                       QStringLiteral("IPleading%1").arg(level), value);
            if (found)
                m_ipLevels[level] = value.toInt();
            // The last level alone decides whether defaults exist; another missing level just
            // keeps its value in memory.
            if (level == 4)
                last = found;
        }
        if (last)
            return;
        writeHardDefaults();
    }
}

bool WSubdocument::writeDefaults() const
{
    if (!PellixGuiApp::exists())
        return false;
    bool first = false;
    for (int level = 0; level < 5; ++level) {
        const bool ok = PellixGuiApp::app().writeDrawableDefault(defaultsClassName(), QStringLiteral("IPleading%1").arg(level),
                                                                 QString::number(m_ipLevels[level]));
        if (level == 0)
            first = ok;
    }
    return first;
}

void WSubdocument::writeHardDefaults()
{
    // A note for the program's log, as the other drawables write it: on a
    // first run it is expected and not the user's concern.
    W_TRACER(WLogger::GUI)(WLogger::Warning,
                           "WSubdocument: writing hard defaults. Check defaults code if this is not first time run.");
    if (!PellixGuiApp::exists())
        return;
    // Stores 10, 20, 30, 40 and 50 for levels 0 to 4, replacing values already there.
    for (int level = 0; level < 5; ++level)
        PellixGuiApp::app().writeDrawableDefault(defaultsClassName(), QStringLiteral("IPleading%1").arg(level),
                                                 QString::number(10 * (level + 1)));
}

int WSubdocument::calculateIPLeading(int level) const
{
    return level >= 0 && level < 5 ? m_ipLevels[level] : 0;
}

void WSubdocument::setIPLeading(int level)
{
    const int value = calculateIPLeading(level);
    // An unchanged value emits nothing, which spares a reconstruct.
    if (value == m_ipLeading)
        return;
    m_ipLeading = value;
    emit propertyChanged();
    emit docNeedsReconstruct();
}

void WSubdocument::setIPLeadingDirect(int value)
{
    if (value == m_ipLeading)
        return;
    m_ipLeading = value;
    emit propertyChanged();
    emit docNeedsReconstruct();
}

// The lowest level wins when several share the value. With levels 10 to 50, a leading of 25 set
// directly matches none and gives 1.
int WSubdocument::ipLeadingFromBase() const
{
    for (int level = 0; level < 5; ++level)
        if (m_ipLevels[level] == m_ipLeading)
            return level;
    return 1;
}
