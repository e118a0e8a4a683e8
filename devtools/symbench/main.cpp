// symbench [words] [--text FILE] [--sdb FILE]
//
// Times, on one thread, the linguistic kit's analysis of a large English text
// and then the in-process symbolisation (text to CML) of the same text, one
// paragraph per request, and prints words per second of each. A measurement,
// not a test: run it on an otherwise idle machine.

#include "WPooledTokenizer.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"
#include "WBenchmarkText.h"
#include "WCml.h"
#include "WXeldaApplicationContext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

qint64 perSecond(int words, qint64 nanoseconds)
{
    return nanoseconds > 0 ? qint64(double(words) * 1e9 / double(nanoseconds)) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    int words = 200000;
    QString textFile;
    QString sdb = QCoreApplication::applicationDirPath() + QStringLiteral("/sdb/English_UK.sdb");
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--text") && i + 1 < args.size()) {
            textFile = args.at(++i);
        } else if (args.at(i) == QLatin1String("--sdb") && i + 1 < args.size()) {
            sdb = args.at(++i);
        } else {
            bool ok = false;
            const int n = args.at(i).toInt(&ok);
            if (!ok || n <= 0) {
                err << "usage: symbench [words] [--text FILE] [--sdb FILE]" << Qt::endl;
                return 2;
            }
            words = n;
        }
    }

    QStringList paragraphs;
    if (textFile.isEmpty()) {
        paragraphs = WBenchmarkText::generated(words);
    } else {
        QString error;
        paragraphs = WBenchmarkText::fromFile(textFile, error);
        if (paragraphs.isEmpty()) {
            err << error << Qt::endl;
            return 1;
        }
    }
    const int total = WBenchmarkText::wordCount(paragraphs);
    out << "text: " << total << " words in " << paragraphs.size() << " paragraphs" << Qt::endl;

    // The kit alone.
    WXeldaApplicationContext context;
    context.init();
    qint64 kitNs = 0;
    {
        WPooledTokenizer tokenizer(context);
        if (!tokenizer.init()) {
            err << "linguistic kit: " << tokenizer.lastError() << Qt::endl;
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        for (const QString& p : std::as_const(paragraphs)) {
            if (!tokenizer.tokenize(p, true, WCml::English_UK)) {
                err << "analysis failed: " << tokenizer.lastError() << Qt::endl;
                return 1;
            }
        }
        kitNs = timer.nsecsElapsed();
    }
    out << "analysis (kit):        " << perSecond(total, kitNs) << " words/s  ("
        << kitNs / 1000000 << " ms)" << Qt::endl;

    // The whole symbolisation.
    if (!QFileInfo::exists(sdb)) {
        err << "no symbol database at " << sdb << " (build the target parlance_symbol_databases)"
            << Qt::endl;
        return 1;
    }
    // The symbol-database symboliser as the bridge runs it, with its
    // database manager pointed at the chosen file's folder.
    const WCml::Language language = WCml::English_UK;
    WSdbSymboliser symboliser;
    symboliser.databaseManager()->setDatabaseFolder(QFileInfo(sdb).absolutePath());
    if (QFileInfo(sdb).fileName() != WCml::languageString(language) + QStringLiteral(".sdb")) {
        err << "the database file must be named " << WCml::languageString(language) << ".sdb" << Qt::endl;
        return 1;
    }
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
    QElapsedTimer timer;
    timer.start();
    for (const QString& p : std::as_const(paragraphs)) {
        WCml cml;
        QString error;
        if (!symboliser.textToCML(credentials, parse, wordlists, p, cml, error)) {
            err << "symbolisation failed: " << error << Qt::endl;
            return 1;
        }
    }
    const qint64 symNs = timer.nsecsElapsed();
    symboliser.uninitialize();
    out << "symbolisation (CML):   " << perSecond(total, symNs) << " words/s  (" << symNs / 1000000
        << " ms)" << Qt::endl;
    out << "symbolisation / analysis time: " << QString::number(double(symNs) / double(kitNs), 'f', 2)
        << Qt::endl;
    return 0;
}
