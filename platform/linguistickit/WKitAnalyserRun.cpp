#include "WKitAnalyserRun.h"

#include "WKitApertiumAnalyser.h"
#include "WKitPrivateAccess.h"

#include <lttoolbox/fst_processor.h>
#include <lttoolbox/input_file.h>
#include <unicode/ustdio.h>

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <queue>

namespace {

// The analyser keeps its look-ahead buffer and word state from one stream to
// the next; a new stream must start clean.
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
template struct WKitPrivateAccess<InputBufferTag, &FSTProcessor::input_buffer>;
template struct WKitPrivateAccess<OutOfWordTag, &FSTProcessor::outOfWord>;
template struct WKitPrivateAccess<BlankQueueTag, &FSTProcessor::blankqueue>;

void resetStreamState(FSTProcessor& fst)
{
    fst.*memberOf(InputBufferTag()) = Buffer<int32_t>();
    fst.*memberOf(OutOfWordTag()) = false;
    fst.*memberOf(BlankQueueTag()) = std::queue<UString>();
}

} // namespace

QString WKitAnalyserRun::streamOf(FSTProcessor& fst, const QString& text)
{
    // A closing line break lets the analyser finish a word it was reading
    // ahead of (a possible multiword unit) before the input ends.
    QByteArray input = WKitApertiumAnalyser::escape(text).toUtf8();
    if (input.isEmpty())
        return QString();
    input.append('\n');
    // The analyser writes UTF-16 straight into a buffer of the thread's:
    // a writer to UTF-8, set up for every new word form and read back, cost
    // more than a word's walk through the transducer. The buffer is all
    // zeros between calls, so the output ends at the first one; output that
    // fills it may have been cut short, and is made again with more room.
    thread_local std::vector<UChar> buffer(4096, 0);
    for (;;) {
        FILE* in = fmemopen(input.data(), size_t(input.size()), "rb");
        if (!in)
            return QString();
        UFILE* out = u_fstropen(buffer.data(), int32_t(buffer.size()), nullptr);
        if (!out) {
            std::fclose(in);
            return QString();
        }
        InputFile file;
        file.wrap(in);
        resetStreamState(fst);
        bool read = true;
        try {
            fst.analysis(file, out);
        } catch (const std::exception&) {
            // A stream the analyser cannot read gives no units rather than a
            // failure of the whole program.
            read = false;
        }
        u_fflush(out);
        u_fclose(out);
        file.close();
        const size_t length = size_t(std::find(buffer.cbegin(), buffer.cend(), UChar(0)) - buffer.cbegin());
        QString stream;
        if (read)
            stream = QString(reinterpret_cast<const QChar*>(buffer.data()), qsizetype(length));
        std::fill_n(buffer.begin(), length, UChar(0));
        if (!read || length + 1 < buffer.size())
            return stream;
        buffer.assign(buffer.size() * 4, UChar(0));
    }
}

// Where the analyser started afresh in a stream of one run over a text:
// the first character of every unit and every blank character, counted in
// characters of the text as the analyser read it (escapes undone). False
// when the stream does not account for the text character by character.
// The analyser writes a space of its own before some units ("it's" gives
// "^it...$ ^'s...$", at the start of a text too): a space of the stream
// where the text has none is no character of the text.
bool WKitAnalyserRun::startsInStream(QStringView stream, const QList<uint>& chars, std::vector<qsizetype>& starts)
{
    const qsizetype length = chars.size();
    qsizetype at = 0;
    const qsizetype n = stream.size();
    auto count = [&](qsizetype& i) {
        // One character of the text: an escaped one or a surrogate pair.
        if (stream.at(i) == QLatin1Char('\\') && i + 1 < n)
            ++i;
        if (stream.at(i).isHighSurrogate() && i + 1 < n && stream.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
        ++at;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = stream.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('$') || c == QChar(0))
            return false;
        if (c == QLatin1Char(' ') && (at >= length || chars.at(at) != uint(' '))) {
            ++i;
            continue;
        }
        starts.push_back(at);
        if (c != QLatin1Char('^')) {
            count(i);
            continue;
        }
        ++i;
        while (i < n && stream.at(i) != QLatin1Char('/') && stream.at(i) != QLatin1Char('$'))
            count(i);
        while (i < n && stream.at(i) != QLatin1Char('$'))
            i += stream.at(i) == QLatin1Char('\\') ? 2 : 1;
        if (i >= n)
            return false;
        ++i;
    }
    return at == length;
}
