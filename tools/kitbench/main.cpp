/*
 * Starts the tokenizer and runs the benchmark with the word count from the first argument, or
 * 200000.
 */
#include "WKitBenchmark.h"
#include "WXeldaApplicationContext.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0, which the last line replaces with 200000, as it does
    // negative numbers.
    const int words = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    WXeldaApplicationContext context;
    context.init();
    WKitBenchmark bench(context);
    if (!bench.init()) {
        QTextStream(stderr) << "kit: " << bench.lastError() << Qt::endl;
        return 1;
    }
    return bench.run(words > 0 ? words : 200000);
}
