/*
 * Loads one named help text from an XML file and records the user's wish not to see it again. The
 * constructor does all the loading and returns at the first thing missing; no text document is
 * then made, which is what isValid() tests. suppress() writes the entry that the help module looks
 * for before it shows a package.
 */
#include "WOneTimeHelpPackage.h"

#include "WCallStackGuard.h"
#include "WHelpModule.h"
#include "WXmlSettings.h"
#include "parlancore.h"
#include "WXmlDepthGuard.h"

#include <QDomDocument>
#include <QFile>

WOneTimeHelpPackage::WOneTimeHelpPackage(const QString& helpFile, const QString& packageName, QObject* parent)
    : QObject(parent)
    , m_packageName(packageName)
{
    W_CALLSTACK("WOneTimeHelpPackage::WOneTimeHelpPackage");
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    if (!WXmlDepthGuard::setContent(document, &file))
        return;
    // An empty name is not a valid tag name; it must not pick the first child.
    if (packageName.isEmpty())
        return;
    const QDomElement element = document.documentElement().firstChildElement(packageName);
    if (element.isNull())
        return;
    m_helpDocument = new QTextDocument(this);
    // text() drops the tags of child elements, so HTML markup gets here only if the file holds it
    // escaped or as CDATA.
    m_helpDocument->setHtml(element.text());
    // A missing attribute reads as empty and leaves the package suppressable, and so does "False",
    // because the comparison is exact.
    m_suppressable = element.attribute(QStringLiteral("suppressable")) != QLatin1String("false");
}

QString WOneTimeHelpPackage::helpText() const
{
    return m_helpDocument ? m_helpDocument->toPlainText() : QString();
}

void WOneTimeHelpPackage::suppress() const
{
    W_CALLSTACK("WOneTimeHelpPackage::suppress");
    if (!m_suppressable || m_packageName.isEmpty() || !parlancore::pcl || !parlancore::pcl->hasSettings())
        return;
    WXmlSettings& settings = parlancore::pcl->settings();
    settings.setKey(QString::fromLatin1(WHelpModule::SUPPRESSIONS_KEY));
    // The help module tests only for a non-empty text, so the wording of this value has no effect
    // on it.
    settings.writeLocalValue(m_packageName, QStringLiteral("suppressed"));
}

// The meta-object code of this class, compiled with it.
#include "moc_WOneTimeHelpPackage.cpp"
