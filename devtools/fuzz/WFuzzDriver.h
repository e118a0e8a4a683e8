#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The mutation loop of the fuzz programs when they are built without
// libFuzzer (the default, with g++): it keeps a pool of inputs, starting from
// seeds the program makes with the library itself and any files of a corpus
// folder, mutates them (bit flips, byte runs, splices, dictionary words,
// boundary numbers) and hands every result to the same entry point that
// libFuzzer would call. Inputs the reader accepted join the pool, so the
// mutations keep reaching past the first checks of a format.
//
// A crash, an abort or an input that runs longer than the time-out leaves the
// input in a file "crash-<n>" or "timeout-<n>" in the current folder.
class WFuzzDriver
{
public:
    using Target = int (*)(const uint8_t* data, size_t size);

    WFuzzDriver(const char* name, Target target, const QList<QByteArray>& seeds,
                const QList<QByteArray>& dictionary);

    // Options: -t SECONDS (run time, default 60), -n RUNS (input count,
    // default unlimited), -s SEED (random seed), -m BYTES (largest input,
    // default 65536), -w FOLDER (write the seeds there and stop), and a
    // corpus folder whose files join the seeds (empty: the seeds are written
    // into it first); or files, each run once. Built with libFuzzer
    // (PARLANCE_FUZZ=libfuzzer), libFuzzer's own options and loop instead,
    // with the seeds written into an empty corpus folder and the
    // dictionary handed over. Returns the process exit code.
    int run(int argc, char** argv);

    // Called by an entry point when the reader took the input as valid.
    static void markAccepted();

private:
    void writeSeeds(const QString& folder) const;
    // Runs each file once (the regression inputs kept as tests).
    int replay(const QStringList& files) const;
#ifdef PARLANCE_LIBFUZZER
    int runLibFuzzer(int argc, char** argv);
#endif
    QByteArray mutate(const QByteArray& input, quint64& state) const;

    const char* m_name;
    Target m_target;
    QList<QByteArray> m_seeds;
    QList<QByteArray> m_dictionary;
};
