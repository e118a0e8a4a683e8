// symbench [--text FILE | --generated WORDS] [--sdb FILE] [--runs N] [--threads N] [--no-apertium]
//          [--dump FILE] [--html [PARAGRAPHS]] [--profile warm|new|request]
//          (--alone: one of the separate processes the program starts itself)
//
// --html times HTML pages instead: the paragraphs are made into web pages
// (PARAGRAPHS to a page, 10 by default) with a head, style sheet, script,
// navigation, a table and bold, italic and linked words, and each page is
// symbolised from HTML (htmlToCML) and, beside it, from its plain text
// (textToCML of the same paragraphs, as the HTML path sends them). It prints
// both in words per second and their ratio against the goal (HTML at most
// 1.5 times the cost of plain text).
//
// Times the linguistic kit's analysis and the in-process symbolisation (text
// to CML) of an English text, one paragraph per request as the word
// processor sends them, then once more with every sentence its own request
// (the short paragraphs of someone typing). For each it prints words per
// second, words per CPU-second and the latency of one request (median and
// 99th percentile, over all requests and over those of 8 to 12 words). Then
// it symbolises the paragraphs on several threads at once, and as many
// copies of itself in separate processes, which share nothing: what the
// processes reach together is what the machine's cores allow, so the threads
// are judged against it as well as against one thread, and by their words
// per CPU-second against one thread's (which a busy machine disturbs less
// than words per second). Last it runs Apertium's
// own command-line pipeline on the same text (the script apertium-pipeline
// beside the program) for comparison.
//
// The default text is real prose shipped beside the program (texts/). A
// measurement, not a test: every figure is the best of several runs, but a
// busy machine still slows it; run it under taskset on one core for the
// single-thread figures. --dump writes the CML of every paragraph to a file
// first, so that two builds can be shown to symbolise alike.
//
// --profile runs one workload of textToCML inside profiledRun() and nothing
// else is timed, for counting instructions where wall time is unreliable:
//   valgrind --tool=callgrind --toggle-collect='*profiledRun*' symbench --profile warm
// "warm" symbolises every paragraph a second time (their forms cached), "new"
// every paragraph for the first time, "request" one 10-word sentence of the
// text 100 times once it has been seen. It prints the words symbolised, to
// divide the instruction count by.

#include "WPooledTokenizer.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"
#include "WBenchmarkText.h"
#include "WCml.h"
#include "WXeldaApplicationContext.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

qint64 processCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

qint64 perSecond(qint64 words, qint64 nanoseconds)
{
    return nanoseconds > 0 ? qint64(double(words) * 1e9 / double(nanoseconds)) : 0;
}

// The value below which the given share of the sorted values lies.
qint64 percentile(std::vector<qint64> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(share * double(values.size())));
    return values.at(at);
}

struct Requests
{
    QString name;
    QStringList texts;
    std::vector<int> words;  // of each text
    qint64 total = 0;
};

Requests requests(const QString& name, const QStringList& texts)
{
    Requests r;
    r.name = name;
    r.texts = texts;
    for (const QString& t : texts) {
        r.words.push_back(WBenchmarkText::wordCount(t));
        r.total += r.words.back();
    }
    return r;
}

struct Timing
{
    qint64 wallNs = 0;
    qint64 cpuNs = 0;
    std::vector<qint64> latencyNs;  // of each request
};

// One request after another on this thread; false when one fails.
bool timeRequests(const Requests& r, const std::function<bool(const QString&)>& run, Timing& timing)
{
    timing.latencyNs.assign(size_t(r.texts.size()), 0);
    QElapsedTimer wall;
    const qint64 cpu = threadCpuNs();
    wall.start();
    for (qsizetype i = 0; i < r.texts.size(); ++i) {
        const qint64 start = wall.nsecsElapsed();
        if (!run(r.texts.at(i)))
            return false;
        timing.latencyNs[size_t(i)] = wall.nsecsElapsed() - start;
    }
    timing.wallNs = wall.nsecsElapsed();
    timing.cpuNs = threadCpuNs() - cpu;
    return true;
}

// The best of several runs (least wall time), printed on one line.
bool measure(QTextStream& out, const QString& what, const Requests& r, int runs,
             const std::function<bool(const QString&)>& run, qint64* bestWords = nullptr)
{
    Timing best;
    qint64 firstNs = 0;
    for (int k = 0; k < runs; ++k) {
        Timing t;
        if (!timeRequests(r, run, t))
            return false;
        if (k == 0)
            firstNs = t.wallNs;
        if (k == 0 || t.wallNs < best.wallNs)
            best = std::move(t);
    }
    std::vector<qint64> short_;
    for (size_t i = 0; i < best.latencyNs.size(); ++i) {
        if (r.words[i] >= 8 && r.words[i] <= 12)
            short_.push_back(best.latencyNs[i]);
    }
    auto us = [](qint64 ns) { return QString::number(double(ns) / 1000.0, 'f', 0); };
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("%1, %2").arg(what, r.name), -34)
               .arg(perSecond(r.total, firstNs), 9)
               .arg(perSecond(r.total, best.wallNs), 9)
               .arg(perSecond(r.total, best.cpuNs), 11)
               .arg(us(percentile(best.latencyNs, 0.5)), 8)
               .arg(us(percentile(best.latencyNs, 0.99)), 8)
               .arg(us(percentile(short_, 0.5)), 10)
               .arg(us(percentile(short_, 0.99)), 8);
    out.flush();
    if (bestWords)
        *bestWords = perSecond(r.total, best.wallNs);
    return true;
}

struct Throughput
{
    qint64 wordsPerSecond = 0;
    double coresBusy = 0;  // CPU time of the process over wall time
};

// Words per second of the requests shared out among threads, each taking the
// next request as it finishes one; best of several runs.
Throughput throughput(const Requests& r, int threads, int runs, const std::function<bool(const QString&)>& run,
                      bool& ok)
{
    Throughput best;
    ok = true;
    for (int k = 0; k < runs; ++k) {
        std::atomic<qsizetype> next{0};
        std::atomic<bool> failed{false};
        QElapsedTimer wall;
        const qint64 cpu = processCpuNs();
        wall.start();
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([&] {
                for (qsizetype i = next++; i < r.texts.size() && !failed; i = next++) {
                    if (!run(r.texts.at(i)))
                        failed = true;
                }
            });
        }
        for (std::thread& t : pool)
            t.join();
        if (failed) {
            ok = false;
            return {};
        }
        const qint64 wallNs = wall.nsecsElapsed();
        const qint64 wordsPerSecond = perSecond(r.total, wallNs);
        if (wordsPerSecond > best.wordsPerSecond)
            best = {wordsPerSecond, double(processCpuNs() - cpu) / double(std::max<qint64>(wallNs, 1))};
    }
    return best;
}

// Words per second that copies of this program reach together, each in its
// own process on one thread, started at the same moment once all are ready;
// 0 when one fails.
qint64 separateProcesses(int count, const QStringList& arguments)
{
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < count; ++i) {
        copies.push_back(std::make_unique<QProcess>());
        copies.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copies.back()->start(QCoreApplication::applicationFilePath(), arguments + QStringList{QStringLiteral("--alone"),
                                                                                          QStringLiteral("--no-apertium")});
    }
    auto readUntil = [](QProcess& p, const QByteArray& prefix) -> QByteArray {
        while (p.state() != QProcess::NotRunning || p.canReadLine()) {
            while (p.canReadLine()) {
                const QByteArray line = p.readLine().trimmed();
                if (line.startsWith(prefix))
                    return line;
            }
            p.waitForReadyRead(1000);
        }
        return {};
    };
    bool ok = true;
    for (auto& p : copies)
        ok = ok && !readUntil(*p, "ready").isEmpty();
    for (auto& p : copies)
        p->write("go\n");
    qint64 total = 0;
    for (auto& p : copies) {
        const QByteArray line = ok ? readUntil(*p, "alone ") : QByteArray();
        ok = ok && !line.isEmpty();
        total += line.mid(6).toLongLong();
        p->closeWriteChannel();
        if (!p->waitForFinished(60000))
            p->kill();
    }
    return ok ? total : 0;
}

// Kept out of line so that a profiler can count only what happens inside.
__attribute__((noinline)) bool profiledRun(const QStringList& texts, int times,
                                           const std::function<bool(const QString&)>& run)
{
    for (int k = 0; k < times; ++k) {
        for (const QString& t : texts) {
            if (!run(t))
                return false;
        }
    }
    return true;
}

double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// One web page holding the paragraphs, with the markup real pages carry but
// no words of its own beyond the title.
QString htmlPage(const QStringList& paragraphs, int number)
{
    QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<title>Page %1</title><link rel=\"stylesheet\" href=\"/site.css\">"
        "<style>body{font:14px sans-serif}p>b{color:#333}.nav a{margin:0 1em}</style>"
        "<script>window.addEventListener('load',function(){var n=0;for(var i=0;i<3;i++){n+=i;}});"
        "</script></head><body><div class=\"nav\"><a href=\"/\"><img src=\"/logo.png\" "
        "width=\"120\" height=\"40\" alt=\"\"></a><img src=\"/pixel.gif\" width=\"1\" "
        "height=\"1\"></div><div id=\"content\">").arg(number);
    int w = 0;
    for (const QString& paragraph : paragraphs) {
        QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& word : words) {
            word = htmlEscaped(word);
            ++w;
            if (w % 13 == 0)
                word = QStringLiteral("<a href=\"/p/%1.html\">").arg(w) + word + QStringLiteral("</a>");
            else if (w % 7 == 0)
                word = QStringLiteral("<b>") + word + QStringLiteral("</b>");
            else if (w % 11 == 0)
                word = QStringLiteral("<i>") + word + QStringLiteral("</i>");
        }
        page += QStringLiteral("<p class=\"text\">") + words.join(QLatin1Char(' ')) + QStringLiteral("</p>\n");
    }
    page += QStringLiteral("<table class=\"footer\"><tr><td><img src=\"/a.png\" width=\"20\" height=\"20\">"
                           "</td></tr></table></div></body></html>\n");
    return page;
}

QString median(const Requests& r)
{
    std::vector<qint64> w(r.words.begin(), r.words.end());
    return QString::number(percentile(w, 0.5));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString usage = QStringLiteral(
        "usage: symbench [--text FILE | --generated WORDS] [--sdb FILE] [--runs N] [--threads N] [--no-apertium] "
        "[--dump FILE] [--html [PARAGRAPHS]] [--profile warm|new|request]");

    const QString bin = QCoreApplication::applicationDirPath();
    QString textFile = bin + QStringLiteral("/texts/jargon-file.txt");
    int generatedWords = 0;
    int runs = 3;
    int threads = 8;
    bool apertium = true;
    bool alone = false;  // one of the separate processes of the comparison
    QString dumpFile;
    int htmlParagraphs = 0;  // 0: plain text mode
    QString profile;
    QString sdb = bin + QStringLiteral("/sdb/English_UK.sdb");
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--text") && hasValue)
            textFile = args.at(++i);
        else if (a == QLatin1String("--sdb") && hasValue)
            sdb = args.at(++i);
        else if (a == QLatin1String("--generated") && hasValue)
            generatedWords = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--runs") && hasValue)
            runs = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--threads") && hasValue)
            threads = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--dump") && hasValue)
            dumpFile = args.at(++i);
        else if (a == QLatin1String("--profile") && hasValue)
            ok = QStringList{QStringLiteral("warm"), QStringLiteral("new"), QStringLiteral("request")}.contains(
                profile = args.at(++i));
        else if (a == QLatin1String("--no-apertium"))
            apertium = false;
        else if (a == QLatin1String("--alone"))
            alone = true;
        else if (a == QLatin1String("--html")) {
            htmlParagraphs = 10;
            if (hasValue && !args.at(i + 1).startsWith(QLatin1String("--")))
                htmlParagraphs = args.at(++i).toInt(&ok);
            ok = ok && htmlParagraphs > 0;
        }
        else
            ok = false;
        if (!ok || runs <= 0 || threads <= 0 || generatedWords < 0) {
            err << usage << Qt::endl;
            return 2;
        }
    }

    QStringList paragraphs;
    if (generatedWords > 0) {
        paragraphs = WBenchmarkText::generated(generatedWords);
        apertium = false;  // the pipeline reads a file
    } else {
        QString error;
        paragraphs = WBenchmarkText::fromFile(textFile, error);
        if (paragraphs.isEmpty()) {
            err << error << Qt::endl;
            return 1;
        }
    }
    const Requests byParagraph = requests(QStringLiteral("paragraphs"), paragraphs);
    const Requests bySentence = requests(QStringLiteral("sentences"), WBenchmarkText::sentences(paragraphs));
    out << "text: " << (generatedWords > 0 ? QStringLiteral("generated") : textFile) << Qt::endl
        << "  " << byParagraph.total << " words; " << byParagraph.texts.size() << " paragraphs ("
        << median(byParagraph) << " words at the median), " << bySentence.texts.size() << " sentences ("
        << median(bySentence) << " words at the median)" << Qt::endl;
    out << "words/s of the first run, then of the best of " << runs
        << " runs with its words/CPU-s and latency (microseconds) of one request, all requests and those of 8-12 words"
        << Qt::endl;

    if (!QFileInfo::exists(sdb)) {
        err << "no symbol database at " << sdb << " (build the target parlance_symbol_databases)" << Qt::endl;
        return 1;
    }
    const WCml::Language language = WCml::English_UK;
    if (QFileInfo(sdb).fileName() != WCml::languageString(language) + QStringLiteral(".sdb")) {
        err << "the database file must be named " << WCml::languageString(language) << ".sdb" << Qt::endl;
        return 1;
    }

    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QString(), -34)
               .arg(QStringLiteral("1st run"), 9)
               .arg(QStringLiteral("words/s"), 9)
               .arg(QStringLiteral("words/CPU-s"), 11)
               .arg(QStringLiteral("median"), 8)
               .arg(QStringLiteral("p99"), 8)
               .arg(QStringLiteral("8-12 w med"), 10)
               .arg(QStringLiteral("p99"), 8);

    // The kit alone, as the tokenizer runs it for one request.
    WXeldaApplicationContext context;
    context.init();
    if (htmlParagraphs == 0 && profile.isEmpty() && !alone) {
        WPooledTokenizer tokenizer(context);
        if (!tokenizer.init()) {
            err << "linguistic kit: " << tokenizer.lastError() << Qt::endl;
            return 1;
        }
        auto analyse = [&](const QString& p) { return tokenizer.tokenize(p, true, language); };
        analyse(paragraphs.constFirst());  // loads the language data
        for (const Requests* r : {&byParagraph, &bySentence}) {
            if (!measure(out, QStringLiteral("kit analysis"), *r, runs, analyse)) {
                err << "analysis failed: " << tokenizer.lastError() << Qt::endl;
                return 1;
            }
        }
    }

    // The whole symbolisation, by the symbol-database symboliser as the
    // bridge runs it, its database manager pointed at the chosen file's folder.
    WSdbSymboliser symboliser;
    symboliser.databaseManager()->setDatabaseFolder(QFileInfo(sdb).absolutePath());
    if (symboliser.databaseManager()->masterDatabase(language)->conceptCount() == 0) {
        err << "cannot load " << sdb << ": " << symboliser.databaseManager()->lastError() << Qt::endl;
        return 1;
    }
    if (!symboliser.initialize()) {
        err << "the symboliser could not open the linguistic kit" << Qt::endl;
        return 1;
    }
    WSymboliserParseOptions parse;
    parse.setLanguage(language);
    const WSymboliserCredentials credentials;
    const WSymboliserWordlistOptions wordlists;
    auto symbolise = [&](const QString& p) {
        WCml cml;
        QString error;
        return symboliser.textToCML(credentials, parse, wordlists, p, cml, error);
    };
    if (!dumpFile.isEmpty()) {
        QFile dump(dumpFile);
        if (!dump.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "cannot write " << dumpFile << Qt::endl;
            return 1;
        }
        for (const QString& p : std::as_const(paragraphs)) {
            WCml cml;
            QString error;
            QDomDocument document;
            if (!symboliser.textToCML(credentials, parse, wordlists, p, cml, error) || !cml.toXml(document)) {
                err << "symbolisation failed: " << error << Qt::endl;
                return 1;
            }
            dump.write(document.toByteArray(1));
        }
        out << "CML of every paragraph written to " << dumpFile << Qt::endl;
    }
    if (htmlParagraphs > 0) {
        // The same words as pages: from HTML, and from the plain text the
        // HTML path hands to the symboliser.
        QStringList pages;
        QStringList plain;
        for (qsizetype i = 0; i < paragraphs.size(); i += htmlParagraphs) {
            const QStringList part = paragraphs.mid(i, htmlParagraphs);
            QStringList simplified;
            for (const QString& p : part)
                simplified << p.simplified();
            pages << htmlPage(part, int(pages.size()) + 1);
            plain << simplified.join(QStringLiteral("\n\n"));
        }
        const Requests plainPages = requests(QStringLiteral("pages as text"), plain);
        Requests htmlPages = plainPages;
        htmlPages.name = QStringLiteral("pages as HTML");
        htmlPages.texts = pages;
        qint64 bytes = 0;
        for (const QString& page : std::as_const(pages))
            bytes += page.size();
        out << "HTML mode: " << pages.size() << " pages of " << htmlParagraphs << " paragraphs, "
            << plainPages.total << " words, " << bytes / 1024 << " KiB of HTML" << Qt::endl;
        auto fromHtml = [&](const QString& page) {
            WCml cml;
            QString error;
            const bool ok = symboliser.htmlToCML(credentials, parse, wordlists, page,
                                                 QUrl(QStringLiteral("https://pages.test/")), cml, error);
            if (!ok)
                err << "htmlToCML: " << error << Qt::endl;
            return ok;
        };
        symbolise(plain.constFirst());
        fromHtml(pages.constFirst());
        qint64 textRate = 0;
        qint64 htmlRate = 0;
        if (!measure(out, QStringLiteral("textToCML"), plainPages, runs, symbolise, &textRate)
            || !measure(out, QStringLiteral("htmlToCML"), htmlPages, runs, fromHtml, &htmlRate)) {
            err << "symbolisation failed" << Qt::endl;
            return 1;
        }
        const double cost = double(textRate) / double(std::max<qint64>(htmlRate, 1));
        out << "HTML -> CML " << htmlRate << " words/s, plain text -> CML " << textRate
            << " words/s on the same text: HTML costs " << QString::number(cost, 'f', 2)
            << " x plain text (goal: at most 1.50 x) -> " << (cost <= 1.5 ? "met" : "NOT met")
            << Qt::endl;
        symboliser.uninitialize();
        return 0;
    }
    if (!profile.isEmpty()) {
        // Loads the language data on a text of none of the workloads.
        symbolise(QStringLiteral("Loading the data."));
        QStringList texts = paragraphs;
        int times = 1;
        if (profile == QLatin1String("request")) {
            const QStringList sentences = WBenchmarkText::sentences(paragraphs);
            const auto tenWords = std::find_if(sentences.begin(), sentences.end(),
                                               [](const QString& s) { return WBenchmarkText::wordCount(s) == 10; });
            if (tenWords == sentences.end()) {
                err << "the text has no sentence of 10 words" << Qt::endl;
                return 1;
            }
            texts = QStringList{*tenWords};
            times = 100;
            symbolise(texts.constFirst());
        } else if (profile == QLatin1String("warm")) {
            for (const QString& t : std::as_const(texts))
                symbolise(t);
        }
        if (!profiledRun(texts, times, symbolise)) {
            err << "symbolisation failed" << Qt::endl;
            return 1;
        }
        out << "profiled: " << qint64(times) * WBenchmarkText::wordCount(texts) << " words" << Qt::endl;
        return 0;
    }
    // Every paragraph several times over in each run, so that a run of many
    // threads lasts long enough for thread start and the last requests not
    // to count.
    Requests repeated = byParagraph;
    for (int k = 1; k < 4; ++k) {
        repeated.texts += byParagraph.texts;
        repeated.words.insert(repeated.words.end(), byParagraph.words.begin(), byParagraph.words.end());
    }
    repeated.total *= 4;
    if (alone) {
        // Warm like the threads' process, then wait for the word to start so
        // that all the copies run at the same time.
        for (const QString& p : std::as_const(paragraphs))
            symbolise(p);
        out << "ready" << Qt::endl;
        QTextStream in(stdin);
        in.readLine();
        bool ok = true;
        const Throughput t = throughput(repeated, 1, runs, symbolise, ok);
        out << "alone " << (ok ? t.wordsPerSecond : 0) << Qt::endl;
        symboliser.uninitialize();
        return ok ? 0 : 1;
    }
    symbolise(paragraphs.constFirst());
    qint64 oneThread = 0;
    for (const Requests* r : {&byParagraph, &bySentence}) {
        if (!measure(out, QStringLiteral("textToCML"), *r, runs, symbolise, r == &byParagraph ? &oneThread : nullptr)) {
            err << "symbolisation failed" << Qt::endl;
            return 1;
        }
    }

    if (threads > 1) {
        bool ok = true;
        // The same harness on one thread and on many, so that only the
        // number of threads differs.
        const Throughput one = throughput(repeated, 1, runs, symbolise, ok);
        const Throughput many = ok ? throughput(repeated, threads, runs, symbolise, ok) : Throughput();
        if (!ok) {
            err << "symbolisation failed on several threads" << Qt::endl;
            return 1;
        }
        // Cores busy below the number of threads on an idle machine means
        // threads waiting for one another; on a busy one, for a core.
        out << "textToCML, paragraphs, " << threads << " threads: " << many.wordsPerSecond << " words/s = "
            << QString::number(double(many.wordsPerSecond) / double(std::max<qint64>(one.wordsPerSecond, 1)), 'f', 2)
            << " x one thread (" << one.wordsPerSecond << " words/s); cores busy "
            << QString::number(many.coresBusy, 'f', 1) << " (one thread: " << QString::number(one.coresBusy, 'f', 1)
            << ") of " << std::thread::hardware_concurrency() << ", load average "
            << QString::number(loadAverage(), 'f', 1) << Qt::endl;
        // Work per CPU-second does not depend on how many cores the threads
        // were given: when it falls with more threads, they slow one another
        // down (shared cache lines, locks, the allocator) even on a machine
        // too busy for the figures above to show it.
        auto perCpu = [](const Throughput& t) { return t.coresBusy > 0 ? double(t.wordsPerSecond) / t.coresBusy : 0.0; };
        out << "  words/CPU-s: " << threads << " threads " << qint64(perCpu(many)) << ", one thread "
            << qint64(perCpu(one)) << " = " << QString::number(perCpu(many) / std::max(perCpu(one), 1.0), 'f', 2)
            << " of one thread's" << Qt::endl;
        const qint64 processes = separateProcesses(threads, {QStringLiteral("--text"), textFile, QStringLiteral("--sdb"),
                                                             sdb, QStringLiteral("--runs"), QString::number(runs)});
        if (processes > 0) {
            out << "  " << threads << " separate processes, one thread each: " << processes << " words/s = "
                << QString::number(double(processes) / double(std::max<qint64>(one.wordsPerSecond, 1)), 'f', 2)
                << " x one thread; the threads reach "
                << QString::number(double(many.wordsPerSecond) / double(processes), 'f', 2)
                << " of what the cores give processes that share nothing" << Qt::endl;
        }
    }
    symboliser.uninitialize();

    if (apertium) {
        const QString script = bin + QStringLiteral("/apertium-pipeline");
        QProcess pipeline;
        pipeline.setProcessChannelMode(QProcess::MergedChannels);
        pipeline.start(script, {textFile, QString::number(runs)});
        if (!pipeline.waitForFinished(-1) || pipeline.exitStatus() != QProcess::NormalExit
            || pipeline.exitCode() != 0) {
            err << "the Apertium pipeline did not run (" << script << "): "
                << QString::fromLocal8Bit(pipeline.readAll()).trimmed() << Qt::endl;
            return 1;
        }
        out << "same text through Apertium's command-line tools, best of " << runs << " runs:" << Qt::endl
            << QString::fromLocal8Bit(pipeline.readAll());
    }
    return 0;
}
