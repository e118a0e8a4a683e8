// Fuzzes the XML settings file: any bytes as the per-user file must give a
// store that reads, writes and removes without crashing; every file a write
// leaves must be one the store itself reads again, holding what was written.
#include "WFuzzDriver.h"

#include "WXmlSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
// Empty until the first input. After that it names a folder that a static object keeps until the
// program ends.
QString sFolder;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (sFolder.isEmpty()) {
        static QTemporaryDir folder;
        sFolder = folder.path();
    }
    QDir dir(sFolder);
    // Hidden files go too, so that nothing an earlier input's write or removal left behind can
    // affect this one.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
    const QString local = sFolder + QStringLiteral("/Fuzz.xml");
    {
        // The inner scope closes the file, and so flushes it, before the store opens the same
        // path.
        QFile f(local);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // Only the local file exists at this point: the loop above has emptied the folder, so the
    // other two paths name missing files.
    WXmlSettings settings(local, sFolder + QStringLiteral("/global.xml"), sFolder + QStringLiteral("/commons.xml"),
                          QStringLiteral("Fuzz"));
    // Reading and listing come before the write, so they meet the input as it was given.
    settings.readValue(QStringLiteral("/system/logmaxlines"));
    settings.enumKeys(QStringLiteral("/system"));
    // The value holds a letter outside ASCII and two characters that XML must escape, so it reads
    // back only if both encoding and escaping work.
    const bool written = settings.writeLocalValue(QStringLiteral("/fuzz/value"), QStringLiteral("caf\u00e9 & <x>"));
    // This comes after the write, so the check below also shows that the written value outlives a
    // removal beside it.
    settings.removeLocalKey(QStringLiteral("/fuzz/gone"));
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray after = f.readAll();
    // With no file or an empty one there is nothing to parse, and the input ends here.
    if (after.isEmpty())
        return 0;
    QDomDocument check;
    if (!check.setContent(after)) {
        std::fprintf(stderr, "a write left a settings file that does not parse:\n%s\n", after.constData());
        std::abort();
    }
    if (written) {
        WFuzzDriver::markAccepted();
        if (settings.readValue(QStringLiteral("/fuzz/value")) != QStringLiteral("caf\u00e9 & <x>")) {
            std::fprintf(stderr, "a written value does not read back:\n%s\n", after.constData());
            std::abort();
        }
    }
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The bytes C3 A9 are "é" in UTF-8, which XML assumes when no encoding is declared, so the
    // body also reads correctly in the seeds without a declaration.
    const QByteArray body = "<fuzz>\n <system>\n  <logmaxlines>512</logmaxlines>\n  <loglevels>\n   <all>0</all>\n"
                            "  </loglevels>\n  <dirtyshutdown>false</dirtyshutdown>\n </system>\n"
                            " <ui><name>caf\xC3\xA9</name></ui>\n</fuzz>\n";
    // The seeds differ mainly in what stands before the root element: nothing, a document type, a
    // declaration, or a byte order mark with a comment, an instruction and an entity.
    const QList<QByteArray> seeds = {
        QByteArray(),
        "<!DOCTYPE Fuzz:settings>\n" + body,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Fuzz:settings>\n" + body,
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- by hand -->\n<?editor x?>\n<!DOCTYPE Fuzz:settings [ <!ENTITY e \"v\"> ]>\n" + body,
        body,
        // Nested 20,000 deep: refused as damaged in milliseconds, where the
        // DOM parser alone took seconds.
        "<fuzz>" + QByteArray("<a>").repeated(20000),
    };
    const QList<QByteArray> dictionary = { "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<!DOCTYPE ", "<!DOCTYPE Fuzz:settings>",
                                           "<!ENTITY e \"v\">", "&e;", "<![CDATA[x]]>", "<!-- c -->", "<?pi x?>",
                                           "<fuzz>", "</fuzz>", "<system>", "</system>", "\xEF\xBB\xBF", "[", "]>" };
    return WFuzzDriver("settings", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
