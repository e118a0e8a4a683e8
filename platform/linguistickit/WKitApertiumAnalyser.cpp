#include "WKitApertiumAnalyser.h"

#include "WKitAnalyserRun.h"
#include "WKitCompoundReadings.h"
#include "WKitPrivateAccess.h"
#include "WKitRunOnCheck.h"
#include "WShardedCache.h"

#include <apertium/file_morpho_stream.h>
#include <apertium/hmm.h>
#include <apertium/morpho_stream.h>
#include <apertium/tagger_data_hmm.h>
#include <apertium/tagger_utils.h>
#include <apertium/tagger_word.h>
#include <lttoolbox/fst_processor.h>
#include <unicode/uchar.h>
#include <unicode/ustdio.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#ifdef __linux__
#include <dlfcn.h>
#include <malloc.h>
#endif
#include <vector>

namespace {

struct AlphabeticTag
{
    using type = std::set<UChar32> FSTProcessor::*;
    friend type memberOf(AlphabeticTag);
};
template struct WKitPrivateAccess<AlphabeticTag, &FSTProcessor::alphabetic_chars>;

// Whether the analyser reads the character as part of a word.
bool inWords(const FSTProcessor& fst, UChar32 c)
{
    return u_isalnum(c) || (fst.*memberOf(AlphabeticTag())).count(c) > 0;
}

// Output of an ICU writer collected in memory. Written through a stream of
// our own rather than open_memstream, which clears a buffer of several
// kilobytes for every stream: the analyser's output is opened for every new
// word form, and that clearing cost more than writing the form's readings.
class MemoryOutput
{
public:
    MemoryOutput()
    {
        cookie_io_functions_t io{};
        io.write = &MemoryOutput::write;
        m_file = fopencookie(&m_bytes, "w", io);
        if (m_file)
            m_ufile = u_finit(m_file, nullptr, "UTF-8");
    }
    ~MemoryOutput() { close(); }
    UFILE* ufile() const { return m_ufile; }
    QString take()
    {
        close();
        return QString::fromUtf8(m_bytes.constData(), m_bytes.size());
    }

private:
    static ssize_t write(void* cookie, const char* data, size_t size)
    {
        static_cast<QByteArray*>(cookie)->append(data, qsizetype(size));
        return ssize_t(size);
    }
    void close()
    {
        if (m_ufile) {
            u_fflush(m_ufile);
            u_fclose(m_ufile);
            m_ufile = nullptr;
        }
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
    }
    QByteArray m_bytes;
    FILE* m_file = nullptr;
    UFILE* m_ufile = nullptr;
};

// TaggerWord keeps one table of compiled patterns for all its instances,
// filled while words are classified (the prefer and discard rules): reading
// the tagger's input must never run on two threads at once, whichever tagger
// it belongs to. Tagging words already classified does not touch the table.
QMutex& classifyLock()
{
    static QMutex lock;
    return lock;
}

// The units "^...$" of an analyser stream as they stand, escapes kept, read
// as the tagger's own reader reads them; false when the stream holds a
// character or an unfinished unit that only the reader itself should judge.
// Each unit is a view into the stream: most are found in the kept words,
// and looking them up needs no copy of their text.
bool rawUnits(const QString& stream, QList<QStringView>& units)
{
    const qsizetype n = stream.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = stream.at(i);
        if (c == QChar(0))
            return false;
        if (c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c != QLatin1Char('^')) {
            ++i;
            continue;
        }
        const qsizetype start = i++;
        while (i < n && stream.at(i) != QLatin1Char('$')) {
            if (stream.at(i) == QChar(0))
                return false;
            i += stream.at(i) == QLatin1Char('\\') ? 2 : 1;
        }
        if (i >= n)
            return false;
        ++i;
        units.append(QStringView(stream).mid(start, i - start));
    }
    return true;
}

// One word of the tagger's input, classified once: the word as the tagger's
// reader gives it, and what the tagger's choice needs of it, worked out
// when it was classified (writing the chosen text and looking up the
// word's class were most of the tagger's cost per word).
struct ClassifiedWord
{
    TaggerWord word;
    std::vector<TTag> tags;       // the word's own, ascending; none for an unknown word
    int ambiguityClass = -1;      // the model's class of those tags; -1: found when tagged
    std::vector<QString> forms;   // the tagger's text for each of its own tags
    QString otherForm;            // its text for a tag it does not have (any tag, for an unknown word)
    QString endForm;              // its text for the end-of-text tag
    bool written = true;          // false: the texts cannot stand for the tagger's (see prepare)
    // The same texts as the stream reader reads them, where a text is one
    // unit "^surface/reading$" with nothing escaped: the chosen units are
    // then made without writing text.
    struct Read
    {
        QString reading;
        bool plain = false;  // false: the reader must read the text
    };
    QString surface;
    std::vector<Read> reads;  // for each own tag
    Read otherRead;
    Read endRead;
};

// A word's text the tagger chose: one of its own tags' (0, 1, ...), a tag
// it does not have, or the end of the text.
struct Choice
{
    static constexpr int kOther = -1;
    static constexpr int kEnd = -2;
    const ClassifiedWord* word;
    int form;

    const QString& text() const
    {
        return form >= 0 ? word->forms[size_t(form)] : form == kOther ? word->otherForm : word->endForm;
    }
    const ClassifiedWord::Read& read() const
    {
        return form >= 0 ? word->reads[size_t(form)] : form == kOther ? word->otherRead : word->endRead;
    }
};

using Words = std::vector<ClassifiedWord>;
using SharedWords = std::shared_ptr<const Words>;

// The tagger's input made of words already classified: each unit's words,
// then the end-of-text word, as the tagger's file reader gives them (less
// the blanks between units, which the tagger only copies to its output).
class ClassifiedStream : public MorphoStream
{
public:
    ClassifiedStream(const QList<SharedWords>& units, const ClassifiedWord& end) : m_units(units), m_end(end) {}

    TaggerWord* get_next_word() override
    {
        while (m_unit < m_units.size()) {
            const Words& words = *m_units.at(m_unit);
            if (m_word < words.size())
                return new TaggerWord(words.at(m_word++).word);
            ++m_unit;
            m_word = 0;
        }
        if (m_endGiven)
            return nullptr;
        m_endGiven = true;
        m_endOfFile = true;
        return new TaggerWord(m_end.word);
    }
    void setNullFlush(bool) override {}
    bool getEndOfFile() override { return m_endOfFile; }
    void setEndOfFile(bool eof) override { m_endOfFile = eof; }
    void rewind() override
    {
        m_unit = 0;
        m_word = 0;
        m_endGiven = false;
        m_endOfFile = false;
    }

private:
    const QList<SharedWords>& m_units;
    const ClassifiedWord& m_end;
    qsizetype m_unit = 0;
    size_t m_word = 0;
    bool m_endGiven = false;
    bool m_endOfFile = false;
};

} // namespace

// One analyser and its tagger, used by one call at a time.
struct WKitApertiumAnalyser::Engine
{
    std::unique_ptr<FSTProcessor> fst;
    std::unique_ptr<HMM> hmm;
    // The classes an unknown word may take, as loaded. The tagger narrows
    // the model's own set while it runs, so it is given this one again
    // before every call: otherwise an unknown word's reading would depend
    // on what this engine tagged before.
    std::set<TTag> openClass;
    // The model's probabilities and the tags a text starts after and ends
    // with, for working out the tagger's choice from classified words; no
    // model: the tagger's own code always chooses.
    TaggerDataHMM* model = nullptr;
    TTag eos = -1;
    TTag eof = -1;
    // The check that a piece's stream stands for it, made on first use.
    std::unique_ptr<WKitRunOnCheck> runOn;

    void keepOpenClass()
    {
        if (!hmm)
            return;
        TaggerData& data = hmm->get_tagger_data();
        openClass = data.getOpenClass();
        const std::map<UString, TTag>& index = data.getTagIndex();
        const auto sent = index.find(u"TAG_SENT");
        const auto end = index.find(u"TAG_kEOF");
        auto* hmmData = dynamic_cast<TaggerDataHMM*>(&data);
        if (sent == index.cend() || end == index.cend() || !hmmData || sent->second < 0
            || sent->second >= hmmData->getN())
            return;
        eos = sent->second;
        eof = end->second;
        model = hmmData;
    }
    void restoreOpenClass()
    {
        if (hmm)
            hmm->get_tagger_data().setOpenClass(openClass);
    }
};

namespace {

// Hands the memory of engines let go back to the system: tcmalloc's free
// pages when the program runs on it, else the C library's.
void releaseFreeMemory()
{
#ifdef __linux__
    using Call = void (*)();
    static const Call release = reinterpret_cast<Call>(dlsym(RTLD_DEFAULT, "MallocExtension_ReleaseFreeMemory"));
    if (release)
        release();
    else
        malloc_trim(0);
#endif
}

bool loadEngine(const QString& analyserFile, const QString& taggerFile, std::unique_ptr<FSTProcessor>& fst,
                std::unique_ptr<HMM>& hmm, QString* error, bool decompose = false)
{
    QMutexLocker lock(&classifyLock());
    const QByteArray path = QFile::encodeName(analyserFile);
    FILE* in = std::fopen(path.constData(), "rb");
    if (!in) {
        *error = QStringLiteral("Cannot open the analyser \"%1\".").arg(analyserFile);
        return false;
    }
    try {
        auto f = std::make_unique<FSTProcessor>();
        f->load(in);
        std::fclose(in);
        in = nullptr;
        f->setDictionaryCaseMode(true);
        if (decompose)
            f->initDecomposition();
        else
            f->initAnalysis();
        if (!f->valid()) {
            *error = QStringLiteral("The analyser \"%1\" is not valid.").arg(analyserFile);
            return false;
        }
        if (!taggerFile.isEmpty()) {
            const QByteArray tpath = QFile::encodeName(taggerFile);
            FILE* tin = std::fopen(tpath.constData(), "rb");
            if (!tin) {
                *error = QStringLiteral("Cannot open the tagger model \"%1\".").arg(taggerFile);
                return false;
            }
            auto h = std::make_unique<HMM>();
            try {
                h->deserialise(tin);
            } catch (...) {
                std::fclose(tin);
                throw;
            }
            std::fclose(tin);
            h->set_show_sf(true);
            hmm = std::move(h);
        }
        fst = std::move(f);
    } catch (const std::exception& e) {
        if (in)
            std::fclose(in);
        *error = QStringLiteral("Cannot load \"%1\": %2").arg(analyserFile, QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

// An anonymous in-memory file that the tagger's reader opens by name.
class MemoryFile
{
public:
    MemoryFile() : m_fd(memfd_create("parlance-kit", MFD_CLOEXEC)) {}
    ~MemoryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    bool isOpen() const { return m_fd >= 0; }
    QByteArray path() const { return "/proc/self/fd/" + QByteArray::number(m_fd); }
    // Replaces the whole content.
    bool set(const QByteArray& bytes)
    {
        if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
            return false;
        m_size = 0;
        return append(bytes);
    }
    // Adds to the end: a reader that has read all there was reads on.
    bool append(const QByteArray& bytes)
    {
        if (m_fd < 0)
            return false;
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::pwrite(m_fd, bytes.constData() + written, size_t(bytes.size() - written),
                                       off_t(m_size + written));
            if (n <= 0)
                return false;
            written += n;
        }
        m_size += written;
        return true;
    }
    qsizetype size() const { return m_size; }

private:
    int m_fd;
    qsizetype m_size = 0;
};

// The analyser's stream of the whole text in one run.
QString analyseWhole(FSTProcessor& fst, const QString& text)
{
    return WKitAnalyserRun::streamOf(fst, text);
}

} // namespace

// The analysers and taggers of one language: made on demand, one for each
// call running at once, up to a bound; a call beyond it waits for one.
// The engines made for calls that ran together (some 11 MB each for
// English) go again once no call has run for a while: a long document's
// symbols asked all at once, or an edit's request beside another's, would
// otherwise keep them for the life of the process. The first one stays.
class WKitApertiumAnalyser::EnginePool : public std::enable_shared_from_this<EnginePool>
{
public:
    // How long the pool stays unused before its extra engines go.
    static constexpr int kSpareEnginesGoAfterMs = 1000;

    EnginePool(const QString& analyserFile, const QString& taggerFile)
        : m_analyserFile(analyserFile), m_taggerFile(taggerFile),
          m_limit(qMax(4, QThread::idealThreadCount()))
    {
    }

    void add(std::unique_ptr<Engine> engine)
    {
        QMutexLocker lock(&m_mutex);
        m_idle.push_back(engine.get());
        m_all.push_back(std::move(engine));
    }

    Engine* acquire()
    {
        QMutexLocker lock(&m_mutex);
        for (;;) {
            if (!m_idle.empty()) {
                Engine* e = m_idle.back();
                m_idle.pop_back();
                return e;
            }
            if (int(m_all.size()) + m_loading < m_limit)
                break;
            m_freed.wait(&m_mutex);
        }
        ++m_loading;
        lock.unlock();
        auto engine = std::make_unique<Engine>();
        QString error;
        const bool ok = loadEngine(m_analyserFile, m_taggerFile, engine->fst, engine->hmm, &error);
        engine->keepOpenClass();
        lock.relock();
        --m_loading;
        if (!ok) {
            // The files loaded once already; should they be gone now, wait
            // for an engine that exists.
            while (m_idle.empty())
                m_freed.wait(&m_mutex);
            Engine* e = m_idle.back();
            m_idle.pop_back();
            return e;
        }
        Engine* e = engine.get();
        m_all.push_back(std::move(engine));
        return e;
    }

    void release(Engine* engine)
    {
        QMutexLocker lock(&m_mutex);
        m_idle.push_back(engine);
        m_freed.wakeOne();
        m_lastUse.start();
        if (unused() && m_all.size() > 1 && !m_spareCheckDue) {
            m_spareCheckDue = true;
            checkSparesLater(kSpareEnginesGoAfterMs);
        }
    }

    // The engines now held (tests).
    int engines() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_all.size());
    }

private:
    bool unused() const { return m_loading == 0 && m_idle.size() == m_all.size(); }

    // On the application's thread, after `ms`: a pool still unused since
    // keeps one engine; one used meanwhile is looked at again later. No
    // check without an application, whose loop would run it.
    void checkSparesLater(int ms)
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            m_spareCheckDue = false;
            return;
        }
        const std::weak_ptr<EnginePool> pool = weak_from_this();
        QMetaObject::invokeMethod(app, [pool, ms] {
            QTimer::singleShot(ms, QCoreApplication::instance(), [pool] {
                if (const std::shared_ptr<EnginePool> alive = pool.lock())
                    alive->letSparesGo();
            });
        }, Qt::QueuedConnection);
    }

    void letSparesGo()
    {
        std::vector<std::unique_ptr<Engine>> going;
        {
            QMutexLocker lock(&m_mutex);
            m_spareCheckDue = false;
            if (!unused() || m_all.size() <= 1)
                return;  // the release that makes it unused asks again
            const qint64 since = m_lastUse.isValid() ? m_lastUse.elapsed() : kSpareEnginesGoAfterMs;
            if (since < kSpareEnginesGoAfterMs) {
                m_spareCheckDue = true;
                checkSparesLater(int(kSpareEnginesGoAfterMs - since));
                return;
            }
            // Every engine is idle: the first one made stays.
            going.reserve(m_all.size() - 1);
            for (size_t i = 1; i < m_all.size(); ++i)
                going.push_back(std::move(m_all[i]));
            m_all.resize(1);
            m_idle.assign(1, m_all.front().get());
        }
        going.clear();
        releaseFreeMemory();
    }

    QString m_analyserFile;
    QString m_taggerFile;
    int m_limit;
    mutable QMutex m_mutex;
    QWaitCondition m_freed;
    std::vector<std::unique_ptr<Engine>> m_all;
    std::vector<Engine*> m_idle;
    int m_loading = 0;
    QElapsedTimer m_lastUse;
    bool m_spareCheckDue = false;
};

class WKitApertiumAnalyser::EngineLease
{
public:
    explicit EngineLease(EnginePool& pool) : m_pool(pool), m_engine(pool.acquire()) {}
    ~EngineLease() { m_pool.release(m_engine); }
    EngineLease(const EngineLease&) = delete;
    EngineLease& operator=(const EngineLease&) = delete;
    Engine& operator*() const { return *m_engine; }

private:
    EnginePool& m_pool;
    Engine* m_engine;
};

// The tagger's words of each analysed unit, classified once by the tagger's
// own reader and kept: a text repeats its word forms, and classifying the
// readings (matching their tags against the tag set's patterns) is most of
// the tagger's work. Bounded (a full shard is emptied) and safe for many
// threads; the words handed out stay valid while a call uses them.
class WKitApertiumAnalyser::WordCache
{
public:
    static constexpr qsizetype kUnitsPerShard = 8192;
    // Longer units go through the reader with the rest of their text.
    static constexpr qsizetype kLongestUnit = 4096;
    static constexpr qsizetype kLongestFile = 1 << 20;

    bool load(const QString& analyserFile, const QString& taggerFile, QString* error)
    {
        std::unique_ptr<FSTProcessor> fst;
        if (!loadEngine(analyserFile, taggerFile, fst, m_hmm, error))
            return false;
        QMutexLocker lock(&classifyLock());
        TaggerData& data = m_hmm->get_tagger_data();
        const auto end = data.getTagIndex().find(u"TAG_kEOF");
        m_eof = end == data.getTagIndex().cend() ? -1 : end->second;
        Words none;
        if (openReader() && classify(QString(), none) && none.size() == 1)
            m_end = std::make_unique<ClassifiedWord>(std::move(none.front()));
        // Without the end word every run reads its whole text from a file.
        return true;
    }

    // The words of every unit of the stream; false when the stream must be
    // read as a whole by the tagger's own reader.
    bool wordsOf(const QString& stream, QList<SharedWords>& out)
    {
        if (!m_end)
            return false;
        QList<QStringView> units;
        if (!rawUnits(stream, units))
            return false;
        out.reserve(units.size());
        for (const QStringView view : std::as_const(units)) {
            if (view.size() > kLongestUnit)
                return false;
            SharedWords known;
            // Only looked up: the key borrows the stream's characters.
            if (m_words.find(QString::fromRawData(view.data(), view.size()), known)) {
                out.append(known);
                continue;
            }
            const QString unit = view.toString();  // kept: its own copy
            auto words = std::make_shared<Words>();
            {
                QMutexLocker lock(&classifyLock());
                if (!classify(unit, *words))
                    return false;
            }
            m_words.insert(unit, words);
            out.append(words);
        }
        return true;
    }

    const ClassifiedWord& endWord() const { return *m_end; }

    // The tagger's output for the units' words and the end of the text, as
    // the tagger itself would write it on this engine: the same most likely
    // path (the same products in the same order, the later of equals), the
    // classes it gives words the model has no class for (through the
    // model's own look-up, which may narrow the unknown-word classes for
    // the rest of the text as it does in the tagger), and the same text for
    // each word. False when a word is beyond what this reproduces; then the
    // tagger itself must run (its unknown-word classes given back first).
    bool tag(Engine& engine, const QList<SharedWords>& units, std::vector<Choice>& out) const
    {
        TaggerDataHMM* model = engine.model;
        if (!m_end || !model || engine.eof != m_eof)
            return false;
        double** a = model->getA();
        double** b = model->getB();
        const int n = model->getN();
        Collection& output = model->getOutput();
        engine.restoreOpenClass();

        // The words since the last one with a single tag: their tags, the
        // probability of the best path to each and which tag of the word
        // before that path came through.
        struct Step
        {
            const ClassifiedWord* word;
            size_t first;  // into tags, alpha and back
            size_t count;
        };
        std::vector<Step> steps;
        std::vector<TTag> tags;
        std::vector<double> alpha;
        std::vector<int> back;
        // Before the first word: the start of a text.
        tags.push_back(engine.eos);
        alpha.push_back(1);
        back.push_back(-1);
        size_t before = 0;  // where the tags of the word before start
        size_t beforeCount = 1;
        std::set<TTag> found;
        TaggerWord unused;

        auto step = [&](const ClassifiedWord& word) {
            if (!word.written)
                return false;
            const size_t first = tags.size();
            int k = word.ambiguityClass;
            if (k >= 0) {
                tags.insert(tags.end(), word.tags.cbegin(), word.tags.cend());
            } else {
                // As the tagger treats a word: an unknown word may take any
                // open class; the probabilities of a set of tags the model
                // never saw are read under a similar set it did (a look-up
                // that may narrow the open classes for the rest of the text).
                if (word.tags.empty())
                    found = model->getOpenClass();
                else
                    found = std::set<TTag>(word.tags.cbegin(), word.tags.cend());
                tags.insert(tags.end(), found.cbegin(), found.cend());
                const std::set<TTag>& similar = tagger_utils::require_similar_ambiguity_class(*model, found, unused, false);
                if (output.has_not(similar))
                    return false;
                k = output[similar];
            }
            const size_t count = tags.size() - first;
            for (size_t t = first; t < tags.size(); ++t) {
                const TTag i = tags[t];
                if (i < 0 || i >= n)
                    return false;
                double best = 0;
                int from = -1;
                for (size_t p = 0; p < beforeCount; ++p) {
                    const TTag j = tags[before + p];
                    const double x = alpha[before + p] * a[j][i] * b[i][k];
                    if (best <= x) {
                        best = x;
                        from = int(p);
                    }
                }
                alpha.push_back(best);
                back.push_back(from);
            }
            steps.push_back(Step{&word, first, count});
            before = first;
            beforeCount = count;
            if (count != 1)
                return true;
            // One tag left: the path to it is the choice for every word
            // since the last such word.
            const size_t last = steps.size();
            std::vector<TTag> path(last);
            int at = 0;
            for (size_t s = last; s-- > 0;) {
                const Step& st = steps[s];
                path[s] = tags[st.first + size_t(at)];
                at = back[st.first + size_t(at)];
                if (at < 0)
                    return false;  // a path broken by a product that is not a number
            }
            for (size_t s = 0; s < last; ++s) {
                const ClassifiedWord& chosen = *steps[s].word;
                const TTag t = path[s];
                const auto own = std::lower_bound(chosen.tags.cbegin(), chosen.tags.cend(), t);
                if (own != chosen.tags.cend() && *own == t)
                    out.push_back(Choice{&chosen, int(own - chosen.tags.cbegin())});
                else
                    out.push_back(Choice{&chosen, t == m_eof ? Choice::kEnd : Choice::kOther});
            }
            // Start again after the chosen tag.
            const TTag kept = path.back();
            steps.clear();
            tags.assign(1, kept);
            alpha.assign(1, 1.0);
            back.assign(1, -1);
            before = 0;
            beforeCount = 1;
            return true;
        };
        for (const SharedWords& unit : units) {
            for (const ClassifiedWord& word : *unit) {
                if (!step(word))
                    return false;
            }
        }
        return step(*m_end);
    }

private:
    // Under classifyLock: a reader over the empty memory file.
    bool openReader()
    {
        m_reader.reset();
        if (!m_file.isOpen() || !m_file.set(QByteArray()))
            return false;
        try {
            m_reader = std::make_unique<FileMorphoStream>(m_file.path().constData(), false, &m_hmm->get_tagger_data());
            m_reader->setNullFlush(true);
        } catch (const std::exception&) {
            m_reader.reset();
        }
        return m_reader != nullptr;
    }

    // Under classifyLock: the words the reader makes of one unit, up to the
    // end-of-text word that the null character after it brings. Units are
    // added to the end of the memory file, where the reader stopped (it
    // keeps what it read buffered, so the file is never rewritten under it);
    // a long file is started afresh with a new reader.
    bool classify(const QString& unit, Words& words)
    {
        if (m_file.size() > kLongestFile && !openReader())
            return false;
        if (!m_reader)
            return false;
        QByteArray bytes = unit.toUtf8();
        bytes.append('\0');
        if (!m_file.append(bytes)) {
            m_reader.reset();
            return false;
        }
        try {
            // A unit gives at most as many words as it has characters.
            for (qsizetype guard = 0; guard <= bytes.size() + 1; ++guard) {
                std::unique_ptr<TaggerWord> word(m_reader->get_next_word());
                if (!word)
                    return false;
                if (m_reader->getEndOfFile()) {
                    m_reader->setEndOfFile(false);
                    if (unit.isEmpty())
                        words.push_back(prepare(*word));
                    return true;
                }
                words.push_back(prepare(*word));
            }
        } catch (const std::exception&) {
        }
        // The reader lost its way: never use it again.
        m_reader.reset();
        return false;
    }

    // Under classifyLock: what the tagger's choice needs of a word. The
    // text for a tag is what the tagger writes for it, made the way the
    // tagger makes it (on a fresh copy of the word, its surface form
    // shown); every tag the word does not have gives one text, so one such
    // text serves all of them.
    ClassifiedWord prepare(const TaggerWord& word)
    {
        ClassifiedWord out;
        out.word = word;
        const std::set<TTag>& own = out.word.get_tags();
        out.tags.assign(own.cbegin(), own.cend());
        Collection& output = m_hmm->get_tagger_data().getOutput();
        if (!own.empty() && !output.has_not(own))
            out.ambiguityClass = output[own];
        auto text = [&](TTag t, QString& form) {
            TaggerWord copy(word);
            copy.set_show_sf(true);
            const UString written = copy.get_lexical_form(t, m_eof);
            form = QString::fromUtf16(written.data(), qsizetype(written.size()));
            // The tagger's text reaches its reader through UTF-8, which has
            // no place for a lone surrogate: such a word goes through it.
            if (!form.isValidUtf16())
                out.written = false;
        };
        out.forms.resize(out.tags.size());
        for (size_t i = 0; i < out.tags.size(); ++i)
            text(out.tags[i], out.forms[i]);
        TTag other = 0;
        while (own.count(other) > 0 || other == m_eof)
            ++other;
        text(other, out.otherForm);
        text(m_eof, out.endForm);
        // Read as the stream reader reads "^surface/reading$" with nothing
        // escaped in it; anything else is left to the reader.
        auto unit = [&out](const QString& form, ClassifiedWord::Read& read) {
            const qsizetype n = form.size();
            if (n < 3 || form.front() != QLatin1Char('^') || form.back() != QLatin1Char('$'))
                return false;
            qsizetype slash = -1;
            for (qsizetype i = 1; i + 1 < n; ++i) {
                const QChar c = form.at(i);
                if (c == QLatin1Char('/')) {
                    if (slash >= 0)
                        return false;
                    slash = i;
                } else if (c == QLatin1Char('\\') || c == QLatin1Char('^') || c == QLatin1Char('$')
                           || c == QLatin1Char('[') || c == QChar(0)) {
                    return false;
                }
            }
            if (slash < 0)
                return false;
            const QStringView surface = QStringView(form).mid(1, slash - 1);
            if (out.surface.isNull())
                out.surface = surface.toString();
            else if (out.surface != surface)
                return false;
            read.reading = form.mid(slash + 1, n - slash - 2);
            read.plain = true;
            return true;
        };
        out.reads.resize(out.forms.size());
        if (out.written) {
            for (size_t i = 0; i < out.forms.size(); ++i)
                unit(out.forms[i], out.reads[i]);
            unit(out.otherForm, out.otherRead);
            unit(out.endForm, out.endRead);
        }
        return out;
    }

    WShardedCache<SharedWords> m_words { kUnitsPerShard };
    std::unique_ptr<HMM> m_hmm;  // the tag set the reader classifies by
    TTag m_eof = -1;
    MemoryFile m_file;
    std::unique_ptr<FileMorphoStream> m_reader;
    std::unique_ptr<ClassifiedWord> m_end;
};

// The tagger's words of a text's units, in order.
struct WKitApertiumAnalyser::KeptWords
{
    QList<SharedWords> units;
};

// The analyser's stream of each piece of text between spaces, analysed once
// and kept: text repeats its word forms, and the analyser's walk through its
// transducer is the larger part of the kit's time per word. A piece's own
// stream stands for it in any text when no unit the analyser could start in
// it runs on past the space after it; that is checked once per piece against
// the transducer itself. A piece that can run on is looked up again with the
// next piece joined to it ("in", "in order", "in order to"), up to a few
// pieces; a stretch that can run on only into the end of the text is kept
// whole with its line break (a multiword unit's word analysed alone ends
// its text); beyond that, or for a piece the check cannot judge, the rest of
// the text is analysed in one run. The pieces between the text's spaces thus
// give exactly the stream of the whole text. Bounded (a full shard is
// emptied) and safe for many threads.
class WKitApertiumAnalyser::FormCache
{
public:
    // Some 350 bytes a form with its units and words: 65,536 forms at most.
    static constexpr qsizetype kFormsPerShard = 4096;
    static constexpr qsizetype kLongestPiece = 256;
    static constexpr int kMostPieces = 8;

    // words: where the tagger's words of each kept form's units are found;
    // none without a tagger. Without readUnits the forms keep only their
    // streams (the language reads its streams as a whole: compounds).
    FormCache(WordCache* words, bool readUnits) : m_words(words), m_readUnits(readUnits) {}

    // The analyser's stream of the text, as one run over all of it gives
    // it; false when the text should be analysed in one run after all.
    bool streamOf(FSTProcessor& fst, WKitRunOnCheck& runOn, const QString& text, QString& out)
    {
        out.clear();
        out.reserve(text.size() * 6);
        return walk(
            fst, runOn, text, [&out](const Form& form) { out += form.stream; },
            [&out](QStringView blank) { out += blank; },
            [&](qsizetype from, bool tail) {
                if (tail) {
                    // The rest of the text is one stretch that can run on
                    // only into the end: its stream from one run over it
                    // alone is its stream here, and is kept as such.
                    return appendTail(fst, QStringView(text).mid(from), out);
                }
                const QString rest = analyseWhole(fst, text.mid(from));
                if (!rest.endsWith(QLatin1Char('\n')))
                    return false;
                out += rest;
                return true;
            });
    }

    // The units that parseStream reads from the text's stream and, with
    // withWords, the tagger's words of each (what WordCache::wordsOf finds
    // in that stream), put together from the kept forms' own: the stream
    // is then neither written nor read again. False when the text's stream
    // must be made and read after all (a stretch analysed in one run, a
    // form without units or words of its own).
    bool unitsOf(FSTProcessor& fst, WKitRunOnCheck& runOn, const QString& text, bool withWords, QList<Unit>& units,
                 KeptWords& words)
    {
        if (!m_readUnits || (withWords && !m_words))
            return false;
        bool usable = true;
        QString blank;  // the stream's blank before the next unit
        const bool walked = walk(
            fst, runOn, text,
            [&](const Form& form) {
                if (!form.read || (withWords && !form.withWords))
                    usable = false;
                if (!usable)
                    return;
                for (const Unit& u : form.units) {
                    if (u.surface.isEmpty() && &u == &form.units.constLast()) {
                        blank += u.blankBefore;  // the blank after the form's units
                        continue;
                    }
                    units.append(u);
                    if (!blank.isEmpty()) {
                        units.last().blankBefore.prepend(blank);
                        blank.clear();
                    }
                }
                if (withWords)
                    words.units.append(form.words);
            },
            [&blank](QStringView between) { blank += between; },
            [](qsizetype, bool) { return false; });
        if (!walked || !usable)
            return false;
        Unit tail;
        tail.blankBefore = blank;  // never empty: the closing line break
        units.append(std::move(tail));
        return true;
    }

private:
    struct Form
    {
        QString stream;       // without the closing line break
        bool closed = false;  // the stream stands for the piece in any text
        bool judged = true;   // false: analyse the text from here in one run
        // A closed form's stream as parseStream reads it (the blank after
        // its units, when there is one, as a last unit of no surface) and,
        // with a tagger, the words of each unit.
        bool read = false;    // false: read the text's stream instead
        bool withWords = false;
        QList<Unit> units;
        QList<SharedWords> words;
    };

    // What is known of a piece; its stream, when closed, is appended to out.
    struct Look
    {
        bool closed = false;
        bool judged = true;
    };

    // Walks the text's pieces as the analyser reads them, starting afresh
    // at each: use(form) for each kept form standing for its stretch and
    // blank(text) for the spaces between and the closing line break. A
    // stretch the kept forms cannot give ends the walk with rest(from, tail)
    // (tail: it can run on only into the end of the text), whose answer is
    // the walk's; false too for a text of spaces only.
    template <class Use, class Blank, class Rest>
    bool walk(FSTProcessor& fst, WKitRunOnCheck& runOn, const QString& text, Use&& use, Blank&& blank, Rest&& rest)
    {
        const QChar* s = text.constData();
        const qsizetype n = text.size();
        auto spacesFrom = [&](qsizetype at) {
            while (at < n && s[at] == QLatin1Char(' '))
                ++at;
            return at;
        };
        auto pieceFrom = [&](qsizetype at) {
            while (at < n && s[at] != QLatin1Char(' '))
                ++at;
            return at;
        };
        qsizetype i = spacesFrom(0);
        if (i == n)
            return false;
        blank(QStringView(s, i));
        while (i < n) {
            // Here the analyser starts afresh, whatever came before.
            qsizetype end = pieceFrom(i);
            for (int pieces = 1;; ++pieces) {
                const Look form = lookAt(fst, runOn, QStringView(s + i, end - i), use);
                if (form.closed) {
                    i = end;
                    break;
                }
                if (end == n && form.judged)
                    return rest(i, true);
                if (!form.judged || pieces == kMostPieces)
                    return rest(i, false);
                end = pieceFrom(spacesFrom(end));
            }
            const qsizetype next = spacesFrom(i);
            blank(QStringView(s + i, next - i));
            i = next;
        }
        // The line break that ends every run.
        blank(QStringView(u"\n"));
        return true;
    }

    // What is known of a piece; use(form) is called with it when closed,
    // while the entry is looked at, so a piece found costs no copy of the
    // shared entry.
    template <class Use>
    Look lookAt(FSTProcessor& fst, WKitRunOnCheck& runOn, QStringView piece, Use& use)
    {
        if (piece.size() > kLongestPiece)
            return Look{false, false};
        Look look;
        const auto take = [&](const Form& form) {
            look = Look{form.closed, form.judged};
            if (form.closed)
                use(form);
        };
        // Looked up through the text's own characters; kept with a copy.
        if (m_forms.visit(QString::fromRawData(piece.data(), piece.size()), take))
            return look;
        const QString key = piece.toString();
        const Form form = makeForm(fst, runOn, key);
        m_forms.insert(key, form);
        take(form);
        return look;
    }

    // Appends the stream of one run over a text's last stretch, with its
    // closing line break; false when the run gave no such stream.
    bool appendTail(FSTProcessor& fst, QStringView tail, QString& out)
    {
        if (m_tails.visit(QString::fromRawData(tail.data(), tail.size()),
                          [&out](const QString& stream) { out += stream; }))
            return true;
        const QString key = tail.toString();
        const QString stream = analyseWhole(fst, key);
        if (!stream.endsWith(QLatin1Char('\n')))
            return false;
        m_tails.insert(key, stream);
        out += stream;
        return true;
    }

    Form makeForm(FSTProcessor& fst, WKitRunOnCheck& runOn, const QString& piece)
    {
        Form form;
        form.judged = false;
        for (QChar c : piece) {
            // The analyser may pass over invisible format characters (a
            // soft hyphen) where the transducer check would stop.
            if (c.category() == QChar::Other_Format)
                return form;
        }
        QString stream = analyseWhole(fst, piece);
        if (!stream.endsWith(QLatin1Char('\n')))
            return form;
        stream.chop(1);
        // The characters the analyser read; it never sees null characters.
        QList<uint> chars = piece.toUcs4();
        chars.removeAll(0u);
        // Run alone, the analyser started afresh at these characters; in a
        // longer text it starts at the same ones, and reads the same, as
        // long as none of its walks from them survives the piece's end.
        std::vector<qsizetype> starts;
        if (!WKitAnalyserRun::startsInStream(stream, chars, starts))
            return form;
        starts.push_back(chars.size());
        form.judged = true;
        if (runOn.runsOn(chars, starts))
            return form;
        form.stream = stream;
        form.closed = true;
        // Its units, as the reader reads them in any text holding it: a
        // stream with compound parts is read only as a whole.
        if (m_readUnits && !stream.contains(QLatin1String("<compound-"))) {
            form.read = true;
            form.units = parseStream(stream);
            form.units.squeeze();
            form.withWords = m_words && m_words->wordsOf(stream, form.words);
            form.words.squeeze();
        }
        return form;
    }

    WordCache* m_words;
    bool m_readUnits;
    WShardedCache<Form> m_forms { kFormsPerShard };
    WShardedCache<QString> m_tails { kFormsPerShard };
};

// One analyser that reads unknown words as compounds, used one word at a
// time (its other readings come in another order than the plain
// analyser's, and the tagger's choice among equals would follow them).
// Its units are kept by surface: few words are unknown, and they repeat.
// The pieces of the compounds the dictionary holds whole are read by the
// call's own plain analyser and kept by text too, as is each unit's
// marking.
struct WKitApertiumAnalyser::Decomposer
{
    QChar mark;
    std::unique_ptr<FSTProcessor> fst;
    QMutex mutex;
    WShardedCache<QString> units{1024};
    WShardedCache<QString> pieces{4096};
    WShardedCache<QString> marked{4096};  // by unit: its marked form, or empty

    QString unit(FSTProcessor& analyser, WShardedCache<QString>& kept, QStringView text)
    {
        const QString key = text.toString();
        if (key.contains(QLatin1Char('\\')))
            return QString();  // escaped: no word of the dictionary's letters
        QString found;
        if (kept.find(key, found))
            return found;
        {
            QMutexLocker lock(&mutex);
            found = analyseWhole(analyser, key).trimmed();
        }
        kept.insert(key, found);
        return found;
    }
    // A piece, read by the plain analyser of the call's own engine.
    QString piece(FSTProcessor& analyser, QStringView text)
    {
        const QString key = text.toString();
        QString found;
        if (pieces.find(key, found))
            return found;
        found = analyseWhole(analyser, key).trimmed();
        pieces.insert(key, found);
        return found;
    }
};

WKitApertiumAnalyser::WKitApertiumAnalyser() = default;

int WKitApertiumAnalyser::enginesHeld() const
{
    return m_pool ? m_pool->engines() : 0;
}

WKitApertiumAnalyser::~WKitApertiumAnalyser() = default;

bool WKitApertiumAnalyser::load(const QString& analyserFile, const QString& taggerFile, QString* error,
                                QChar compoundMark)
{
    auto engine = std::make_unique<Engine>();
    if (!loadEngine(analyserFile, taggerFile, engine->fst, engine->hmm, error))
        return false;
    engine->keepOpenClass();
    std::unique_ptr<Decomposer> decomposer;
    if (!compoundMark.isNull()) {
        decomposer = std::make_unique<Decomposer>();
        decomposer->mark = compoundMark;
        std::unique_ptr<HMM> none;
        if (!loadEngine(analyserFile, QString(), decomposer->fst, none, error, true))
            return false;
    }
    auto pool = std::make_shared<EnginePool>(analyserFile, taggerFile);
    const bool tags = engine->hmm != nullptr;
    // A piece's stream stands for it only when the analyser ends a word at
    // a space and at a line break alike.
    const bool keepForms = !inWords(*engine->fst, ' ') && !inWords(*engine->fst, '\n');
    pool->add(std::move(engine));
    std::unique_ptr<WordCache> words;
    if (tags) {
        words = std::make_unique<WordCache>();
        if (!words->load(analyserFile, taggerFile, error))
            return false;
    }
    m_pool = std::move(pool);
    m_words = std::move(words);
    m_decomposer = std::move(decomposer);
    if (keepForms)
        m_forms = std::make_unique<FormCache>(m_words.get(), !m_decomposer);
    return true;
}

QString WKitApertiumAnalyser::escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '^': case '$': case '/': case '\\': case '[': case ']':
        case '{': case '}': case '<': case '>': case '@':
            out += QLatin1Char('\\');
            break;
        case 0:
            continue;  // the null character flushes the analyser; drop it
        default:
            break;
        }
        out += c;
    }
    return out;
}

QString WKitApertiumAnalyser::runAnalyser(Engine& engine, const QString& text) const
{
    QString stream;
    if (m_forms) {
        if (!engine.runOn)
            engine.runOn = std::make_unique<WKitRunOnCheck>(*engine.fst);
        if (m_forms->streamOf(*engine.fst, *engine.runOn, text, stream))
            return stream;
    }
    return analyseWhole(*engine.fst, text);
}

QString WKitApertiumAnalyser::stream(const QString& text, bool whole) const
{
    if (!m_pool)
        return QString();
    EngineLease engine(*m_pool);
    return whole ? analyseWhole(*(*engine).fst, text) : runAnalyser(*engine, text);
}

bool WKitApertiumAnalyser::runsOn(const QString& piece, bool walked) const
{
    if (!m_pool)
        return false;
    EngineLease lease(*m_pool);
    Engine& engine = *lease;
    QList<uint> chars = piece.toUcs4();
    chars.removeAll(0u);
    const std::vector<qsizetype> starts{0};
    if (walked)
        return WKitRunOnCheck::walkedRunsOn(*engine.fst, chars, starts);
    if (!engine.runOn)
        engine.runOn = std::make_unique<WKitRunOnCheck>(*engine.fst);
    return engine.runOn->runsOn(chars, starts);
}

QString WKitApertiumAnalyser::tagged(const QString& stream, bool structured) const
{
    if (!m_pool)
        return QString();
    EngineLease engine(*m_pool);
    if (!(*engine).hmm || stream.isEmpty())
        return QString();
    return runTagger(*engine, stream, structured);
}

QString WKitApertiumAnalyser::runTagger(Engine& engine, const QString& stream, bool structured) const
{
    QList<SharedWords> units;
    if (m_words && m_words->wordsOf(stream, units)) {
        std::vector<Choice> chosen;
        if (structured && m_words->tag(engine, units, chosen)) {
            QString out;
            out.reserve(stream.size());
            for (const Choice& c : chosen)
                out += c.text();
            return out;
        }
        MemoryOutput out;
        if (!out.ufile())
            return QString();
        ClassifiedStream in(units, m_words->endWord());
        try {
            engine.restoreOpenClass();
            engine.hmm->tagger(in, out.ufile());
        } catch (const std::exception&) {
            return QString();
        }
        return out.take();
    }

    // The tagger's own reader over the whole text, from an anonymous
    // in-memory file that it opens by name.
    MemoryFile file;
    if (!file.set(stream.toUtf8()))
        return QString();
    MemoryOutput out;
    QString result;
    if (out.ufile()) {
        QMutexLocker lock(&classifyLock());
        try {
            engine.restoreOpenClass();
            engine.hmm->Apertium::FILE_Tagger::tagger(file.path().constData(), out.ufile());
            result = out.take();
        } catch (const std::exception&) {
            result.clear();
        }
    }
    return result;
}

QList<WKitApertiumAnalyser::Unit> WKitApertiumAnalyser::tagUnits(Engine& engine, const QString& stream) const
{
    KeptWords words;
    if (!m_words || !m_words->wordsOf(stream, words.units))
        return parseStream(runTagger(engine, stream, false));
    return tagWords(engine, words, [&stream] { return stream; });
}

QList<WKitApertiumAnalyser::Unit> WKitApertiumAnalyser::tagWords(Engine& engine, const KeptWords& words,
                                                               const std::function<QString()>& stream) const
{
    std::vector<Choice> chosen;
    if (!m_words->tag(engine, words.units, chosen))
        return parseStream(runTagger(engine, stream(), false));
    bool plain = true;
    for (const Choice& c : chosen)
        plain = plain && (c.read().plain || c.text().isEmpty());
    if (!plain) {
        QString text;
        text.reserve(qsizetype(chosen.size()) * 16);
        for (const Choice& c : chosen)
            text += c.text();
        return parseStream(text);
    }
    // The units the reader would read from the chosen texts, their strings
    // shared with the kept words.
    QList<Unit> out;
    out.reserve(qsizetype(chosen.size()));
    for (const Choice& c : chosen) {
        const ClassifiedWord::Read& read = c.read();
        if (!read.plain)
            continue;  // an empty text
        Unit u;
        u.surface = c.word->surface;
        u.readings.append(read.reading);
        out.append(std::move(u));
    }
    return out;
}

QString WKitApertiumAnalyser::readingsOf(Engine& engine, const QString& stream) const
{
    const QString kept = WKitCompoundReadings::withoutParts(stream);
    if (!m_decomposer)
        return kept;
    Decomposer& d = *m_decomposer;
    return WKitCompoundReadings::joined(
        kept, d.mark, [&d](QStringView surface) { return d.unit(*d.fst, d.units, surface); },
        [&d, &engine](QStringView piece) { return d.piece(*engine.fst, piece); },
        [&d](QStringView unit, const std::function<QString()>& make) {
            const QString key = unit.toString();
            QString found;
            if (!d.marked.find(key, found)) {
                found = make();
                d.marked.insert(key, found);
            }
            return found;
        });
}

QList<WKitApertiumAnalyser::Unit> WKitApertiumAnalyser::analyse(const QString& text, bool tag, QList<Unit>* chosen) const
{
    if (!m_pool)
        return {};
    EngineLease engine(*m_pool);
    const QString stream = readingsOf(*engine, runAnalyser(*engine, text));
    QList<Unit> units = parseStream(stream);
    if (chosen) {
        chosen->clear();
        if (tag && (*engine).hmm && !stream.isEmpty())
            *chosen = tagUnits(*engine, stream);
    }
    return units;
}

QList<QList<WKitApertiumAnalyser::Unit>> WKitApertiumAnalyser::analyseBatch(const QStringList& texts, bool tag,
                                                                           QList<QList<Unit>>* chosen) const
{
    QList<QList<Unit>> all;
    if (chosen)
        chosen->clear();
    if (!m_pool)
        return all;
    EngineLease engine(*m_pool);
    // Each text is tagged in a run of its own: in one run over all of them
    // the tagger's path went on from one text into the next, so a text's
    // readings depended on the texts sent with it.
    const bool tags = chosen && tag && (*engine).hmm;
    for (const QString& text : texts) {
        // Most texts are put together from the units of kept forms, their
        // stream neither written nor read.
        QList<Unit> units;
        KeptWords words;
        if (m_forms) {
            if (!(*engine).runOn)
                (*engine).runOn = std::make_unique<WKitRunOnCheck>(*(*engine).fst);
            if (m_forms->unitsOf(*(*engine).fst, *(*engine).runOn, text, tags, units, words)) {
                all.append(std::move(units));
                if (tags)
                    chosen->append(
                        tagWords(*engine, words, [&] { return readingsOf(*engine, runAnalyser(*engine, text)); }));
                continue;
            }
        }
        const QString stream = readingsOf(*engine, runAnalyser(*engine, text));
        all.append(parseStream(stream));
        if (tags)
            chosen->append(stream.isEmpty() ? QList<Unit>() : tagUnits(*engine, stream));
    }
    return all;
}
