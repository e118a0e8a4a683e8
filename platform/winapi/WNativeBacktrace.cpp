/*
 * Takes a thread's return addresses in two separate stages: a bare stack walk into the caller's
 * array, then a slower pass that turns each address into a line of text. In between, the search
 * for the faulting address tells the caller how many leading frames to drop. The text pass opens
 * one module reader for the whole list, asks it first, and falls back on the dynamic loader's
 * symbols for a function or module still unnamed.
 */
#include "WNativeBacktrace.h"

#include <QFileInfo>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <cstdlib>
#include <unistd.h>

namespace {

// A name that is not a mangled C++ one, such as "main", makes the demangler fail and is then shown
// as it stands. The demangler's buffer comes from malloc, hence free(), which accepts the null of
// a failure.
QString demangled(const char* name)
{
    if (!name || !*name)
        return QString();
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString text = QString::fromLocal8Bit(status == 0 && plain ? plain : name);
    std::free(plain);
    return text;
}

// The process's modules as the DWARF reader sees them, for one report.
class ModuleReader
{
public:
    ModuleReader()
    {
        m_callbacks.find_elf = dwfl_linux_proc_find_elf;
        m_callbacks.find_debuginfo = dwfl_standard_find_debuginfo;
        m_callbacks.debuginfo_path = &m_debugPath;
        m_dwfl = dwfl_begin(&m_callbacks);
        if (!m_dwfl)
            return;
        dwfl_report_begin(m_dwfl);
        const bool reported = dwfl_linux_proc_report(m_dwfl, getpid()) == 0;
        dwfl_report_end(m_dwfl, nullptr, nullptr);
        // A session without a module list could name nothing, so it is dropped; describe() then
        // returns without touching its outputs.
        if (!reported) {
            dwfl_end(m_dwfl);
            m_dwfl = nullptr;
        }
    }
    ~ModuleReader()
    {
        if (m_dwfl)
            dwfl_end(m_dwfl);
    }
    // The session keeps a pointer to this object's m_callbacks, and a copy would end the same
    // session a second time.
    ModuleReader(const ModuleReader&) = delete;
    ModuleReader& operator=(const ModuleReader&) = delete;

    // The function, source place and module of one code address.
    void describe(quintptr address, QString& function, QString& place, QString& module) const
    {
        if (!m_dwfl)
            return;
        Dwfl_Module* mod = dwfl_addrmodule(m_dwfl, Dwarf_Addr(address));
        if (!mod)
            return;
        const char* moduleName = dwfl_module_info(mod, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (moduleName)
            module = QFileInfo(QString::fromLocal8Bit(moduleName)).fileName();
        function = demangled(dwfl_module_addrname(mod, GElf_Addr(address)));
        if (Dwfl_Line* line = dwfl_module_getsrc(mod, Dwarf_Addr(address))) {
            int lineNumber = 0;
            if (const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr))
                place = QFileInfo(QString::fromLocal8Bit(file)).fileName() + QLatin1Char(':')
                        + QString::number(lineNumber);
        }
    }

private:
    char* m_debugPath = nullptr;
    Dwfl_Callbacks m_callbacks = {};
    Dwfl* m_dwfl = nullptr;
};

} // namespace

void WNativeBacktrace::prepare()
{
    void* frames[2];
    backtrace(frames, 2);
}

int WNativeBacktrace::capture(void** frames, int maximum)
{
    if (!frames || maximum <= 0)
        return 0;
    return backtrace(frames, maximum);
}

// Only an exact match counts. An answer of 0 means either that the first frame matches or that
// none does; in both cases the caller has nothing to cut off.
int WNativeBacktrace::firstFrameAt(void* const* frames, int count, quintptr address)
{
    for (int i = 0; i < count; ++i)
        if (quintptr(frames[i]) == address)
            return i;
    return 0;
}

QStringList WNativeBacktrace::describe(void* const* frames, int count)
{
    QStringList lines;
    if (!frames || count <= 0)
        return lines;
    const ModuleReader reader;
    for (int i = 0; i < count; ++i) {
        const quintptr address = quintptr(frames[i]);
        // A return address lies after its call, maybe already in the next
        // function or line: the call itself is one byte before. The first
        // frame is where the thread stood, not a return address.
        const quintptr lookup = (i == 0 || address == 0) ? address : address - 1;
        QString function, place, module;
        reader.describe(lookup, function, place, module);
        if (function.isEmpty() || module.isEmpty()) {
            // Without the DWARF reader, the dynamic symbols still name the
            // library's exported functions.
            Dl_info info;
            if (dladdr(reinterpret_cast<void*>(lookup), &info)) {
                if (function.isEmpty())
                    function = demangled(info.dli_sname);
                if (module.isEmpty() && info.dli_fname)
                    module = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
            }
        }
        // The address printed is the captured one, not the one moved back for the lookup: 0x401005
        // in frame 2 is looked up as 0x401004 but shown as 0x401005.
        QString line = QStringLiteral("#%1 0x%2").arg(i).arg(quint64(address), 0, 16);
        line += QLatin1Char(' ') + (function.isEmpty() ? QStringLiteral("??") : function);
        if (!place.isEmpty())
            line += QStringLiteral(" (") + place + QLatin1Char(')');
        if (!module.isEmpty())
            line += QStringLiteral(" in ") + module;
        lines << line;
    }
    return lines;
}
