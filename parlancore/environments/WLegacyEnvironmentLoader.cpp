/*
 * Turns a file into a WEnvironment in a fixed order of steps, each reading from one serializer
 * that holds the parsed file. The file's first bytes pick how the serializer opens it, and its
 * document type is checked before an environment is made. A failed step adds its reason to errors
 * and returns null; missing wordlists only set a flag and cause the text to be symbolised again at
 * the end.
 */
#include "WLegacyEnvironmentLoader.h"

#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WEnvironmentXmlSerializer.h"
#include "WLogger.h"
#include "WTracer.h"

#include <memory>

namespace {
const QString documentType = QStringLiteral("quillpage_pellixdocument");
const QString environmentType = QStringLiteral("quillpage_pellixenvironment");

// An archive starts with a zip entry header; anything else is read as XML.
bool isArchive(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than four bytes, like one that cannot be opened, counts as no archive and
    // goes on to the XML reader.
    const QByteArray start = file.read(4);
    file.close();
    return start == QByteArray("PK\x03\x04", 4);
}
} // namespace

WLegacyEnvironmentLoader::WLegacyEnvironmentLoader(const QString& fileName)
    : WAbstractEnvironmentXmlReader(fileName)
{
}

WLegacyEnvironmentLoader::~WLegacyEnvironmentLoader() = default;

WEnvironment* WLegacyEnvironmentLoader::loadData(QStringList& errors)
{
    m_resymbolise = false;
    m_document = false;
    WEnvironmentXmlSerializer s;
    bool loaded = false;
    if (isArchive(m_file)) {
        QString title;
        QString version;
        loaded = s.beginLoad(m_file.fileName(), title, version);
    } else {
        loaded = s.loadXML(m_file.fileName());
    }
    if (!loaded) {
        errors << QStringLiteral("WLegacyEnvironmentLoader::loadData : Failed to load XML file into DOM");
        if (!s.errorString().isEmpty())
            errors << s.errorString();
        return nullptr;
    }

    // Lower-cased because both known names are, so the case used in the file does not matter.
    const QString type = s.documentTypeName().toLower();
    if (type != documentType && type != environmentType) {
        errors << QStringLiteral("WLegacyEnvironmentLoader::loadData : Unrecognised docType in XML");
        return nullptr;
    }
    m_document = type == documentType;

    // Not returned unless every step succeeds.
    auto environment = std::make_unique<WEnvironment>(m_document, nullptr);
    QStringList warnings;
    const bool wordlists = environment->loadWordlistData(s, &warnings);
    // Passed on even when the step succeeds, so errors can hold text although an environment is
    // returned; the caller must test the pointer.
    errors << warnings;
    if (!wordlists) {
        errors << QStringLiteral("WLegacyEnvironmentLoader::loadData : Failed to load Wordlist data");
        return nullptr;
    }
    m_resymbolise = s.missingWordlists();
    if (!environment->loadStages(s)) {
        errors << QStringLiteral("WLegacyEnvironmentLoader::loadData : Failed to load stages");
        return nullptr;
    }
    QString textError;
    // The text body is read only after loadDocument() succeeds, so textError stays empty when that
    // first step is what failed.
    if (!environment->loadDocument(s) || !WEnvironmentFiles::loadTextBody(environment.get(), s, textError)) {
        errors << QStringLiteral("WLegacyEnvironmentLoader::loadData : Failed to load document");
        if (!textError.isEmpty())
            errors << textError;
        return nullptr;
    }
    if (m_resymbolise) {
        WEnvironmentFiles::resymboliseText(environment.get());
        W_TRACER(WLogger::GUI)(WLogger::Warning, "\"%s\" names wordlists this computer lacks; its text is "
                                                 "symbolised again",
                               qPrintable(m_file.fileName()));
    }
    return environment.release();
}

// The meta-object code of this class, compiled with it.
#include "moc_WLegacyEnvironmentLoader.cpp"
