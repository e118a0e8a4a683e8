#include "WKitApertiumAnalyser.h"

#include <apertium/hmm.h>
#include <lttoolbox/fst_processor.h>
#include <lttoolbox/input_file.h>
#include <unicode/ustdio.h>

#include <QFile>
#include <cstdio>
#include <numeric>
#include <cstdlib>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The analyser keeps its look-ahead buffer and word state from one stream to
// the next; a new stream must start clean. These members are reached through
// the explicit-instantiation access rule, which the language allows for
// naming private members.
template <typename Tag, typename Tag::type Member>
struct MemberAccess
{
    friend typename Tag::type memberOf(Tag) { return Member; }
};
struct InputBufferTag
{
    using type = Buffer<int32_t> FSTProcessor::*;
    friend type memberOf(InputBufferTag);
};
struct OutOfWordTag
{
    using type = bool FSTProcessor::*;
    friend type memberOf(OutOfWordTag);
};
struct BlankQueueTag
{
    using type = std::queue<UString> FSTProcessor::*;
    friend type memberOf(BlankQueueTag);
};
template struct MemberAccess<InputBufferTag, &FSTProcessor::input_buffer>;
template struct MemberAccess<OutOfWordTag, &FSTProcessor::outOfWord>;
template struct MemberAccess<BlankQueueTag, &FSTProcessor::blankqueue>;

void resetStreamState(FSTProcessor& fst)
{
    fst.*memberOf(InputBufferTag()) = Buffer<int32_t>();
    fst.*memberOf(OutOfWordTag()) = false;
    fst.*memberOf(BlankQueueTag()) = std::queue<UString>();
}

// Output of an ICU writer collected in memory.
class MemoryOutput
{
public:
    MemoryOutput() : m_file(open_memstream(&m_buffer, &m_size))
    {
        if (m_file)
            m_ufile = u_finit(m_file, nullptr, "UTF-8");
    }
    ~MemoryOutput()
    {
        close();
        std::free(m_buffer);
    }
    UFILE* ufile() const { return m_ufile; }
    QString take()
    {
        close();
        return m_buffer ? QString::fromUtf8(m_buffer, qsizetype(m_size)) : QString();
    }

private:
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
    char* m_buffer = nullptr;
    size_t m_size = 0;
    FILE* m_file = nullptr;
    UFILE* m_ufile = nullptr;
};

} // namespace

WKitApertiumAnalyser::WKitApertiumAnalyser() = default;
WKitApertiumAnalyser::~WKitApertiumAnalyser() = default;

bool WKitApertiumAnalyser::load(const QString& analyserFile, const QString& taggerFile, QString* error)
{
    const QByteArray path = QFile::encodeName(analyserFile);
    FILE* in = std::fopen(path.constData(), "rb");
    if (!in) {
        *error = QStringLiteral("Cannot open the analyser \"%1\".").arg(analyserFile);
        return false;
    }
    try {
        auto fst = std::make_unique<FSTProcessor>();
        fst->load(in);
        std::fclose(in);
        in = nullptr;
        fst->setDictionaryCaseMode(true);
        fst->initAnalysis();
        if (!fst->valid()) {
            *error = QStringLiteral("The analyser \"%1\" is not valid.").arg(analyserFile);
            return false;
        }
        m_fst = std::move(fst);
        if (!taggerFile.isEmpty()) {
            const QByteArray tpath = QFile::encodeName(taggerFile);
            FILE* tin = std::fopen(tpath.constData(), "rb");
            if (!tin) {
                *error = QStringLiteral("Cannot open the tagger model \"%1\".").arg(taggerFile);
                m_fst.reset();
                return false;
            }
            auto hmm = std::make_unique<HMM>();
            hmm->deserialise(tin);
            std::fclose(tin);
            hmm->set_show_sf(true);
            m_hmm = std::move(hmm);
        }
    } catch (const std::exception& e) {
        if (in)
            std::fclose(in);
        *error = QStringLiteral("Cannot load \"%1\": %2").arg(analyserFile, QString::fromLocal8Bit(e.what()));
        m_fst.reset();
        m_hmm.reset();
        return false;
    }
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

QString WKitApertiumAnalyser::runAnalyser(const QString& text) const
{
    // A closing line break lets the analyser finish a word it was reading
    // ahead of (a possible multiword unit) before the input ends.
    QByteArray input = escape(text).toUtf8();
    if (input.isEmpty())
        return QString();
    input.append('\n');
    FILE* in = fmemopen(input.data(), size_t(input.size()), "rb");
    if (!in)
        return QString();
    MemoryOutput out;
    if (!out.ufile()) {
        std::fclose(in);
        return QString();
    }
    InputFile file;
    file.wrap(in);
    resetStreamState(*m_fst);
    try {
        m_fst->analysis(file, out.ufile());
    } catch (const std::exception&) {
        // A stream the analyser cannot read gives no units rather than a
        // failure of the whole program.
        file.close();
        return QString();
    }
    file.close();
    return out.take();
}

QString WKitApertiumAnalyser::runTagger(const QString& stream) const
{
    // The tagger reads its input by file name; an anonymous in-memory file
    // keeps the whole run inside the process.
    const QByteArray bytes = stream.toUtf8();
    const int fd = memfd_create("parlance-kit", 0);
    if (fd < 0)
        return QString();
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0) {
            ::close(fd);
            return QString();
        }
        written += n;
    }
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    MemoryOutput out;
    QString result;
    if (out.ufile()) {
        try {
            m_hmm->Apertium::FILE_Tagger::tagger(path.constData(), out.ufile());
            result = out.take();
        } catch (const std::exception&) {
            result.clear();
        }
    }
    ::close(fd);
    return result;
}

QList<WKitApertiumAnalyser::Unit> WKitApertiumAnalyser::parseStream(const QString& stream)
{
    QList<Unit> units;
    QString blank;
    const qsizetype n = stream.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = stream.at(i);
        if (c == QLatin1Char('\\') && i + 1 < n) {
            blank += stream.at(i + 1);
            i += 2;
        } else if (c == QLatin1Char('[')) {
            // A format block: kept as blank text without its brackets.
            ++i;
            while (i < n && stream.at(i) != QLatin1Char(']')) {
                if (stream.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                blank += stream.at(i);
                ++i;
            }
            ++i;
        } else if (c == QLatin1Char('^')) {
            Unit u;
            u.blankBefore = blank;
            blank.clear();
            QString field;
            bool first = true;
            ++i;
            while (i < n) {
                const QChar d = stream.at(i);
                if (d == QLatin1Char('\\') && i + 1 < n) {
                    // Keep escapes inside readings out of the way of the
                    // separators; the lemma is unescaped below.
                    field += stream.at(i + 1);
                    i += 2;
                    continue;
                }
                if (d == QLatin1Char('/') || d == QLatin1Char('$')) {
                    if (first)
                        u.surface = field;
                    else
                        u.readings.append(field);
                    first = false;
                    field.clear();
                    ++i;
                    if (d == QLatin1Char('$'))
                        break;
                    continue;
                }
                field += d;
                ++i;
            }
            if (first)
                u.surface = field;
            units.append(u);
        } else if (c == QChar(0)) {
            ++i;
        } else {
            blank += c;
            ++i;
        }
    }
    if (!blank.isEmpty()) {
        Unit tail;
        tail.blankBefore = blank;
        units.append(tail);  // surface empty: trailing blank only
    }
    return units;
}

QList<WKitApertiumAnalyser::Unit> WKitApertiumAnalyser::analyse(const QString& text, bool tag, QList<Unit>* chosen) const
{
    if (!m_fst)
        return {};
    const QString stream = runAnalyser(text);
    QList<Unit> units = parseStream(stream);
    if (chosen) {
        chosen->clear();
        if (tag && m_hmm && !stream.isEmpty())
            *chosen = parseStream(runTagger(stream));
    }
    return units;
}

QList<QList<WKitApertiumAnalyser::Unit>> WKitApertiumAnalyser::analyseBatch(const QStringList& texts, bool tag,
                                                                           QList<QList<Unit>>* chosen) const
{
    QList<QList<Unit>> all;
    if (chosen)
        chosen->clear();
    if (!m_fst)
        return all;
    QString joined;
    QList<int> counts;
    for (const QString& text : texts) {
        const QString stream = runAnalyser(text);
        QList<Unit> units = parseStream(stream);
        int n = 0;
        for (const Unit& u : units)
            n += u.surface.isEmpty() ? 0 : 1;
        counts.append(n);
        all.append(units);
        joined += stream;
        joined += QLatin1Char('\n');
    }
    if (!chosen || !tag || !m_hmm)
        return all;
    // The tagger's units come back in order; deal them out by count.
    QList<Unit> picked;
    for (const Unit& u : parseStream(runTagger(joined))) {
        if (!u.surface.isEmpty())
            picked.append(u);
    }
    qsizetype at = 0;
    const bool aligned = picked.size() == std::accumulate(counts.cbegin(), counts.cend(), qsizetype(0));
    for (int n : counts) {
        chosen->append(aligned ? picked.mid(at, n) : QList<Unit>());
        at += n;
    }
    return all;
}
