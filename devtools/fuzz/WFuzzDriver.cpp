/*
 * Feeds a target function one input after another, each a seed or a mutated copy of a seed or of
 * an input the target marked as accepted. The command line chooses between replaying named files,
 * writing the seeds out and running the mutation loop; a libFuzzer build hands the loop to that
 * library. The built-in loop shares file-level variables with the crash handlers and a watchdog
 * thread: it points them at an input before running it, and the handlers save whatever they point
 * at. The run counter doubles as the watchdog's sign of progress, so it must rise after each
 * input.
 */
#include "WFuzzDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Weak, so the program links without a sanitizer runtime too; the address is then null and run()
// tests it before the call.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
#ifdef PARLANCE_LIBFUZZER
// libFuzzer's own loop, linked without its main (PARLANCE_FUZZ=libfuzzer).
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const uint8_t* data, size_t size));
#endif

namespace {

// Cleared before each input and read after it, so a target that marks the same input twice still
// counts it once.
std::atomic<bool> sAccepted{false};
// Counts finished inputs, seeds included. It rises only after the target returns, which makes it
// the number of inputs before the current one.
std::atomic<quint64> sRuns{0};

// The input being run, for the crash handlers (which may only use
// async-signal-safe calls).
const char* sCurrent = nullptr;
size_t sCurrentSize = 0;
const char* sPrefix = "crash";

// Writes the current input to a file named after the kind and the run count: if the third input
// fails, two have finished and the file is "crash-2". O_TRUNC replaces a file of that name left by
// an earlier run in the same folder.
void saveCurrent(const char* kind)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s-%llu", kind, static_cast<unsigned long long>(sRuns.load()));
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (sCurrent && sCurrentSize > 0 && ::write(fd, sCurrent, sCurrentSize) < 0) {
        }
        ::close(fd);
    }
    const char note[] = "\nfuzz: the input that failed was saved in the current folder\n";
    if (::write(2, note, sizeof note - 1) < 0) {
    }
}

void onDeath()
{
    saveCurrent(sPrefix);
}

void onSignal(int signal)
{
    saveCurrent(sPrefix);
    // With the default action back in place, raising the signal again ends the process by that
    // same signal, so the caller still sees how it died.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // The readers warn about every damaged input; only fatal messages count.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        // In the mutation loop this raises SIGABRT, whose handler saves the input, so a fatal Qt
        // message is kept like any other crash.
        std::abort();
    }
}

// The state is taken by reference and advanced on each call, so one start value gives one fixed
// sequence of numbers.
quint64 next(quint64& state)
{
    // splitmix64: fast and good enough for choosing mutations.
    quint64 z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. For n == 0 it gives 0 instead of dividing by zero, which is no valid index
// into an empty list, so callers must check for that themselves.
quint64 below(quint64& state, quint64 n)
{
    return n == 0 ? 0 : next(state) % n;
}

const qint64 kInteresting[] = { 0, 1, -1, 2, 7, 8, 16, 21, 25, 28, 29, 127, 128, 255, 256, 1024, 2048,
                                4096, 32767, 32768, 65535, 65536, 0x7FFFFFFF, -0x7FFFFFFF - 1,
                                0xFFFFFFFFLL, 0x7FFFFFF0 };

#ifdef PARLANCE_LIBFUZZER
// A dictionary entry in libFuzzer's form: a quoted string, other than
// printable ASCII written as \xNN.
QByteArray dictionaryLine(const QByteArray& word)
{
    QByteArray line = "\"";
    for (const char c : word) {
        // Where char is signed, a byte such as 0xE9 would be negative and print as a long
        // hexadecimal number; the cast keeps it at two digits. The bytes a, quote, b become a\x22b
        // between the outer quotes.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\')
            line += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            line += c;
    }
    return line + "\"\n";
}
#endif

} // namespace

// Only the pointer to the name is kept, so the text must outlive the driver; a string literal
// does.
WFuzzDriver::WFuzzDriver(const char* name, Target target, const QList<QByteArray>& seeds,
                         const QList<QByteArray>& dictionary)
    : m_name(name), m_target(target), m_seeds(seeds), m_dictionary(dictionary)
{
}

void WFuzzDriver::markAccepted()
{
    sAccepted.store(true, std::memory_order_relaxed);
}

// Applies one to six random edits to a copy, each working on the result of the one before, so size
// is read anew in every step. The edits that need a byte to work on do nothing when the data is
// empty, while insertions still work and let an empty input grow. m_seeds must not be empty,
// because the splice picks from it unchecked.
QByteArray WFuzzDriver::mutate(const QByteArray& input, quint64& state) const
{
    QByteArray out = input;
    const int steps = 1 + int(below(state, 6));
    for (int step = 0; step < steps; ++step) {
        const int size = int(out.size());
        switch (below(state, 11)) {
        case 0: // flip a bit
            if (size > 0)
                out[int(below(state, size))] ^= char(1 << below(state, 8));
            break;
        case 1: // a random byte
            if (size > 0)
                out[int(below(state, size))] = char(next(state));
            break;
        case 2: { // insert random bytes
            QByteArray bytes;
            for (int i = 0, n = 1 + int(below(state, 8)); i < n; ++i)
                bytes += char(next(state));
            out.insert(int(below(state, size + 1)), bytes);
            break;
        }
        case 3: // delete a run
            if (size > 0) {
                const int at = int(below(state, size));
                // The run stays inside the data: with 10 bytes and at = 7, the limit is the
                // smaller of 64 and 3, so one to three bytes go.
                out.remove(at, 1 + int(below(state, qMin(64, size - at))));
            }
            break;
        case 4: // repeat a run
            if (size > 0) {
                const int at = int(below(state, size));
                // mid() makes a separate copy, so inserting into out cannot disturb the run being
                // repeated. At most 256 bytes repeated 16 times adds 4096 bytes in one step.
                const QByteArray run = out.mid(at, 1 + int(below(state, qMin(256, size - at))));
                out.insert(int(below(state, size + 1)), run.repeated(1 + int(below(state, 16))));
            }
            break;
        case 5:
        case 6: { // a boundary number, four bytes either order, or as text
            const qint64 v = kInteresting[below(state, sizeof kInteresting / sizeof kInteresting[0])];
            QByteArray bytes;
            const quint32 u = quint32(v);
            // One time in three the number goes in as decimal text, otherwise as the low 32 bits.
            // So -1 is either the two characters "-1" or four 0xFF bytes, and 256 is 00 01 00 00
            // in little-endian order or 00 00 01 00 in big-endian order.
            if (below(state, 3) == 0) {
                bytes = QByteArray::number(v);
            } else {
                const bool little = below(state, 2) == 0;
                for (int i = 0; i < 4; ++i)
                    bytes += char(u >> (8 * (little ? i : 3 - i)));
            }
            const int at = int(below(state, size + 1));
            // Overwriting keeps later fields at their offsets, inserting shifts them. A value that
            // would run past the end is always inserted: at 7 of 10 bytes, four bytes do not fit.
            if (below(state, 2) == 0 && at + bytes.size() <= size)
                out.replace(at, bytes.size(), bytes);
            else
                out.insert(at, bytes);
            break;
        }
        case 7:
        case 8: // a dictionary word
            if (!m_dictionary.isEmpty())
                out.insert(int(below(state, size + 1)), m_dictionary.at(int(below(state, m_dictionary.size()))));
            break;
        case 9: // cut the tail
            // The new length is 0 to size - 1, so at least one byte is lost and the input may
            // become empty.
            if (size > 0)
                out.truncate(int(below(state, size)));
            break;
        case 10: { // splice with a seed
            const QByteArray& other = m_seeds.at(int(below(state, m_seeds.size())));
            if (!other.isEmpty()) {
                const int from = int(below(state, other.size()));
                // Takes a piece of the seed of at least one byte, reaching at most to the seed's
                // end.
                out.insert(int(below(state, size + 1)), other.mid(from, 1 + int(below(state, other.size() - from))));
            }
            break;
        }
        }
    }
    return out;
}

void WFuzzDriver::writeSeeds(const QString& folder) const
{
    QDir().mkpath(folder);
    for (int i = 0; i < m_seeds.size(); ++i) {
        // The number is padded to three digits, as in seed-007, so that a listing by name keeps
        // the order of the list.
        QFile f(QStringLiteral("%1/seed-%2").arg(folder).arg(i, 3, 10, QLatin1Char('0')));
        if (f.open(QIODevice::WriteOnly))
            f.write(m_seeds.at(i));
    }
}

// The target's return value is not looked at: a failing input ends the process, so reaching the
// last message means that each file passed. The crash handlers and the watchdog are not set up at
// this point, so nothing is saved and no time limit applies.
int WFuzzDriver::replay(const QStringList& files) const
{
    qInstallMessageHandler(quiet);
    for (const QString& file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read %s\n", m_name, qPrintable(file));
            return 2;
        }
        const QByteArray input = f.readAll();
        m_target(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    }
    std::printf("%s: %d inputs replayed, none failed\n", m_name, int(files.size()));
    return 0;
}

int WFuzzDriver::run(int argc, char** argv)
{
#ifdef PARLANCE_LIBFUZZER
    return runLibFuzzer(argc, argv);
#endif
    double seconds = 60;
    quint64 maxRuns = 0;
    // The clock gives each run other mutations. A fixed -s repeats the choices as long as the
    // seeds and the accepted inputs are the same too.
    quint64 state = quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    int maxSize = 65536;
    QString corpus;
    QString seedFolder;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        const bool hasValue = i + 1 < argc;
        // An option that lacks its value falls through to the usage text. An argument without a
        // dash is an input if it names an existing file, otherwise the corpus folder, of which the
        // last one named counts.
        if (a == "-t" && hasValue) seconds = std::atof(argv[++i]);
        else if (a == "-n" && hasValue) maxRuns = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "-s" && hasValue) state = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "-m" && hasValue) maxSize = std::atoi(argv[++i]);
        else if (a == "-w" && hasValue) seedFolder = QString::fromLocal8Bit(argv[++i]);
        else if (!a.startsWith('-') && QFileInfo(QString::fromLocal8Bit(a)).isFile())
            files << QString::fromLocal8Bit(a);
        else if (!a.startsWith('-')) corpus = QString::fromLocal8Bit(a);
        else {
            std::fprintf(stderr,
                         "usage: %s [-t seconds] [-n runs] [-s seed] [-m bytes] [-w folder] [corpus folder]\n"
                         "       %s FILE... (runs each input once)\n",
                         argv[0], argv[0]);
            return 2;
        }
    }
    // Named files win over -w and over a corpus folder, which are then ignored.
    if (!files.isEmpty())
        return replay(files);
    if (!seedFolder.isEmpty()) {
        writeSeeds(seedFolder);
        std::printf("%s: %d seeds written to %s\n", m_name, int(m_seeds.size()), qPrintable(seedFolder));
        return 0;
    }
    if (!corpus.isEmpty()) {
        if (QDir(corpus).isEmpty(QDir::Files))
            writeSeeds(corpus);
        const QStringList names = QDir(corpus).entryList(QDir::Files);
        for (const QString& file : names) {
            QFile f(corpus + QLatin1Char('/') + file);
            if (f.open(QIODevice::ReadOnly))
                m_seeds.append(f.read(maxSize));
        }
    }
    // The loop and mutate() both index into m_seeds, so it needs at least one element; an empty
    // input serves as the start when there is nothing else.
    if (m_seeds.isEmpty())
        m_seeds.append(QByteArray());

    qInstallMessageHandler(quiet);
    for (int s : { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT })
        std::signal(s, onSignal);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(onDeath);

    // A watchdog: an input that runs for more than 25 seconds counts as a hang.
    std::atomic<bool> finished{false};
    // Compares the run count every 250 ms; 100 checks in a row without a change make the 25
    // seconds. Any finished input sets the count of still checks back to 0.
    std::thread watchdog([&finished] {
        quint64 seen = sRuns.load();
        int still = 0;
        while (!finished.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const quint64 now = sRuns.load();
            still = now == seen ? still + 1 : 0;
            seen = now;
            if (still >= 100) {
                sPrefix = "timeout";
                saveCurrent("timeout");
                std::fprintf(stderr, "fuzz: an input ran for more than 25 seconds\n");
                // The main thread is still inside the target here, so the process ends at once,
                // without running destructors or exit handlers.
                std::_Exit(3);
            }
        }
    });

    // Inputs the reader accepted, kept so that mutations build on them.
    QList<QByteArray> accepted;
    int acceptedNext = 0;
    quint64 acceptedCount = 0;
    QElapsedTimer timer;
    timer.start();
    qint64 nextReport = 10000;
    // Runs one input and keeps it if it was accepted. The data pointer is published before the
    // call because the handlers read it while the target runs, so the input must stay alive and
    // unchanged until the target returns.
    const auto runOne = [&](const QByteArray& input) {
        sCurrent = input.constData();
        sCurrentSize = size_t(input.size());
        sAccepted.store(false, std::memory_order_relaxed);
        m_target(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
        sRuns.fetch_add(1, std::memory_order_relaxed);
        if (sAccepted.load(std::memory_order_relaxed)) {
            ++acceptedCount;
            if (accepted.size() < 512) {
                accepted.append(input);
            } else {
                // Once 512 inputs are held, new ones replace the oldest in turn: the 513th goes
                // into slot 0, the 514th into slot 1. acceptedCount goes on counting all of them.
                accepted[acceptedNext] = input;
                acceptedNext = (acceptedNext + 1) % 512;
            }
        }
    };
    // Every seed runs unchanged first, whatever -n and -t say. These runs count towards -n: with 4
    // seeds and -n 10, six mutated inputs follow.
    for (const QByteArray& seed : std::as_const(m_seeds))
        runOne(seed);
    while ((maxRuns == 0 || sRuns.load() < maxRuns) && timer.elapsed() < qint64(seconds * 1000)) {
        // Once something was accepted, two picks in three start from the accepted inputs and the
        // rest from the seeds.
        const bool fromAccepted = !accepted.isEmpty() && below(state, 3) != 0;
        const QByteArray& base = fromAccepted ? accepted.at(int(below(state, accepted.size())))
                                              : m_seeds.at(int(below(state, m_seeds.size())));
        // mutate() returns a copy, which matters because runOne() may append to or overwrite the
        // list that base refers to.
        QByteArray input = mutate(base, state);
        if (input.size() > maxSize)
            input.truncate(maxSize);
        runOne(input);
        if (timer.elapsed() >= nextReport) {
            std::printf("%s: %llu inputs, %llu accepted, %lld s\n", m_name,
                        static_cast<unsigned long long>(sRuns.load()), static_cast<unsigned long long>(acceptedCount),
                        timer.elapsed() / 1000);
            std::fflush(stdout);
            // Reports come after about 10, 70 and 130 seconds, and only between two inputs.
            nextReport += 60000;
        }
    }
    // Must come before join(), since the watchdog leaves its loop only on this flag. The join may
    // wait for one last sleep of 250 ms.
    finished.store(true);
    watchdog.join();
    std::printf("%s: done: %llu inputs run, %llu accepted by the reader, 0 crashes, %lld s\n", m_name,
                static_cast<unsigned long long>(sRuns.load()), static_cast<unsigned long long>(acceptedCount),
                timer.elapsed() / 1000);
    return 0;
}

#ifdef PARLANCE_LIBFUZZER
int WFuzzDriver::runLibFuzzer(int argc, char** argv)
{
    // The seeds go into the first corpus folder when it is empty (a new
    // one, "corpus", when none is named), the dictionary into a file of
    // libFuzzer's form; everything else is libFuzzer's own options.
    QList<QByteArray> args;
    QString corpus;
    bool dictionaryGiven = false;
    for (int i = 0; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (i > 0 && a == "-w" && i + 1 < argc) {
            writeSeeds(QString::fromLocal8Bit(argv[i + 1]));
            return 0;
        }
        if (a.startsWith("-dict="))
            dictionaryGiven = true;
        // Only the first existing folder is taken as the one to seed; further ones are passed on
        // untouched.
        if (i > 0 && !a.startsWith('-') && corpus.isEmpty() && QFileInfo(QString::fromLocal8Bit(a)).isDir())
            corpus = QString::fromLocal8Bit(a);
        args << a;
    }
    // With an existing file among the arguments, libFuzzer runs just those inputs, so neither a
    // default corpus folder nor a dictionary is added.
    bool replaying = false;
    for (int i = 1; i < argc; ++i)
        replaying = replaying || (argv[i][0] != '-' && QFileInfo(QString::fromLocal8Bit(argv[i])).isFile());
    if (corpus.isEmpty() && !replaying) {
        corpus = QStringLiteral("corpus");
        args << corpus.toLocal8Bit();
    }
    if (!corpus.isEmpty() && (!QDir(corpus).exists() || QDir(corpus).isEmpty(QDir::Files)))
        writeSeeds(corpus);
    if (!m_dictionary.isEmpty() && !dictionaryGiven && !replaying) {
        const QString path = QStringLiteral("%1.dict").arg(QString::fromLatin1(m_name));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            for (const QByteArray& word : std::as_const(m_dictionary))
                f.write(dictionaryLine(word));
            // Added only when the file could be opened. f is closed at the end of this block, so
            // the words are on disk before libFuzzer reads them.
            args << "-dict=" + path.toLocal8Bit();
        }
    }
    qInstallMessageHandler(quiet);
    std::vector<char*> pointers;
    // libFuzzer wants writable char pointers. data() on the non-const elements gives each its own
    // buffer, and args must not change or go away while the pointers are in use.
    for (QByteArray& a : args)
        pointers.push_back(a.data());
    // Ends the list as argv ends; count leaves this null pointer out.
    pointers.push_back(nullptr);
    int count = int(args.size());
    char** list = pointers.data();
    return LLVMFuzzerRunDriver(&count, &list, m_target);
}
#endif
