#pragma once
// What the text engine's benchmarks (editbench, pastebench) share: the
// in-process symboliser over a symbol database file, the engine's services
// set up as the program sets them, the stand-in managers the program's undo
// manager and views would be, and the machine's load.
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDirectoryProvider.h"
#include "WDrawableBufferCache.h"
#include "WDrawableServices.h"
#include "WInternalSymboliser.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSymbolDatabase.h"
#include "WSymbolisationClient.h"
#include "WSymboliserAccess.h"
#include "WUndoCommand.h"

#include <QFile>
#include <QString>
#include <QUndoStack>

namespace editbench {

// The symboliser as the bridge runs it, over one database read from a file.
class FileSymboliser : public WInternalSymboliser
{
public:
    WSymbolDatabase database;

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language) override
    {
        return database.conceptsFromWord(word);
    }
    WCmlSymbol cmlCCToSymbol(WCml::Language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override
    {
        return database.cmlCCToSymbol(cc, symset, this, options);
    }
};

// The engine as the word processor runs it, for the life of a benchmark:
// the symboliser in-process over the build's English database (its clients
// on threads of their own, as the bridge's run theirs), drawings kept
// ready, and pictures found as the program finds them: the resource cache
// over the folders the build's directories.xml names beside the program,
// which know the databases' stored picture paths. New text is 16 and its
// symbols 40 drawable units high, as on a page.
class BenchEngine
{
public:
    explicit BenchEngine(const QString& program) : m_directories(program, false)
    {
        const QString sdb = QStringLiteral(PARLANCE_BINARY_DIR) + "/bin/sdb/English_UK.sdb";
        if (!m_symboliser.database.load(sdb, WSymbolDatabase::SDB) || !m_symboliser.initialize()) {
            error = QStringLiteral("the English database %1 does not load").arg(sdb);
            return;
        }
        WSymboliserAccess::setSymboliserOverride(&m_symboliser);
        WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });
        WServiceRegistry::provide<WDrawableBufferCache>(&m_drawings);
        WResourceCache::setDirectoryProvider(&m_directories);
        m_pictures.initialise();
        WServiceRegistry::provide<WResourceCache>(&m_pictures);
        WCreateDetails::current().size = 200;
        WCreateDetails::current().symbolHeight = 500;
        WCreateDetails::current().potentialSymbolHeight = 500;
        m_installed = true;
    }
    ~BenchEngine()
    {
        if (!m_installed)
            return;
        WServiceRegistry::withdraw<WResourceCache>(&m_pictures);
        WResourceCache::setDirectoryProvider(nullptr);
        WServiceRegistry::withdraw<WDrawableBufferCache>(&m_drawings);
        WSymboliserAccess::setSymboliserOverride(nullptr);
    }
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;
    bool ok() const { return m_installed; }
    FileSymboliser& symboliser() { return m_symboliser; }
    // Why it is not ok.
    QString error;

private:
    FileSymboliser m_symboliser;
    WDrawableBufferCache m_drawings;
    WDirectoryProvider m_directories;
    WResourceCache m_pictures;
    bool m_installed = false;
};

// Commands go onto one undo stack, as the program's undo manager pushes
// them (a key that goes on the typing before it merges into that step);
// the interaction mode is text, and the view follows the text cursor as
// the program's does: an edit on page 50 is painted on page 50, not on the
// page shown at the start.
class BenchServices : public WDrawableServices
{
public:
    BenchServices() { WServiceRegistry::provide<WDrawableServices>(this); }
    ~BenchServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    void action(QUndoCommand* command) override { WUndoCommand::push(stack, command); }
    void macroBegin(const QString& text) override { stack.beginMacro(text); }
    void macroEnd() override { stack.endMacro(); }
    int interactMode() const override { return 1; }
    bool textCursorGeometry(QRect& rect, WDrawable*& drawable) override
    {
        return WCursorKeeper::current()->cursorGeometry(rect, drawable);
    }
    QObject* cursorMovedNotifier() const override { return WCursorKeeper::current(); }
    QUndoStack stack;
};

// The machine's load average over the last minute, as the kernel gives it.
inline QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 0)
                                          : QStringLiteral("unknown");
}

} // namespace editbench
