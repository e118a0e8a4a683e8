// Fuzzes the answer of the update service: any bytes must be read into an
// offer or none without crashing; an offer is only taken for this program
// and platform, is newer than the running build, and its notice (HTML)
// can be shown.
#include "WFuzzDriver.h"

#include "WUpdateChecker.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace {
// Hands bytes straight to processAnswer, with no network, and fixes the module, locale and build
// so that the outcome depends on the input alone.
class FuzzChecker : public WUpdateChecker
{
public:
    FuzzChecker()
    {
        // The seeds use this name as an element name. Entries for another module are there to be
        // passed over.
        m_moduleName = QStringLiteral("Quillpage");
        m_locale = QStringLiteral("en_GB");
    }
    void answer(const QByteArray& body) { processAnswer(body); }
    // The checks in the target repeat this number, and the seeds lie on both sides of it, so
    // change them together.
    int runningBuild() const override { return 1200; }
};

[[noreturn]] void fail(const char* what, const uint8_t* data, size_t size)
{
    // The precision limits the output to size bytes, so the input needs no terminating zero.
    // Printing stops early at a zero byte inside it.
    std::fprintf(stderr, "%s:\n%.*s\n", what, int(size), reinterpret_cast<const char*>(data));
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzChecker checker;
    int detected = 0;
    // A lambda connected without a receiver object runs directly when the signal is emitted, so no
    // event loop is needed to count it.
    QObject::connect(&checker, &WUpdateChecker::updateDetected, [&detected] { ++detected; });
    checker.answer(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A negative revision means that no offer was taken; then neither a signal nor an update type
    // may be left over.
    if (checker.latestRevision() < 0) {
        if (detected != 0 || checker.updateType() != WUpdateChecker::NoUpdate)
            fail("an answer offering nothing was taken for an update", data, size);
        return 0;
    }
    WFuzzDriver::markAccepted();
    // Exactly one signal is due for a newer build and none otherwise: 1300 needs one, while 1100
    // and 1200 itself need none.
    if (detected != (checker.latestRevision() > 1200 ? 1 : 0))
        fail("an update was reported against the offered revision", data, size);
    // valueToKey returns null for a number that the enumeration does not name.
    if (!QMetaEnum::fromType<WUpdateChecker::UpdateType>().valueToKey(checker.updateType()))
        fail("an update type outside the known ones", data, size);
    // What the update dialog shows.
    QTextDocument notice;
    notice.setHtml(checker.updateHtml());
    notice.toPlainText();
    checker.updateUrl().toDisplayString();
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The revision is reused in the version and the address, so "1300" gives version 6.1.1300 and
    // a file 1300.msi. The notice is escaped, so its markup arrives as text rather than as
    // elements.
    const auto entry = [](const QByteArray& module, const QByteArray& platform, const QByteArray& revision,
                          const QByteArray& type) {
        return "<" + module + " platform=\"" + platform + "\"><revision>" + revision + "</revision><type>" + type
               + "</type><version>6.1." + revision + "</version><url>http://dl.example/" + revision
               + ".msi</url><html>&lt;b&gt;New&lt;/b&gt; release</html></" + module + ">";
    };
    const auto answer = [](const QByteArray& entries) {
        return "<?xml version=\"1.0\"?><pk_update><modules>" + entries + "</modules></pk_update>";
    };
    // The answers of the checker's and the notices' tests.
    const QList<QByteArray> seeds = {
        answer(entry("Quillpage", "win", "1300", "MSI")),
        answer(entry("Quillpage", "win", "1100", "MSP") + entry("Quillpage", "win", "1250", "Executable")
               + entry("Quillpage", "mac", "9999", "MSI") + entry("ListKeeper", "win", "2000", "HTML")),
        answer(entry("Quillpage", "win", "x", "MSI")),
        answer(QByteArray()),
        "<pk_update/>",
    };
    // The two numbers are the largest 32-bit revision and a negative one, which meets the test for
    // no offer.
    const QList<QByteArray> dictionary = {"<pk_update>", "<modules>", "<Quillpage", " platform=\"win\"", "<revision>",
                                          "</revision>", "<type>", "MSI", "MSP", "Executable", "HTML", "<version>", "<url>",
                                          "<html>", "&lt;", "2147483647", "-1", "/>"};
    return WFuzzDriver("updateanswer", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
