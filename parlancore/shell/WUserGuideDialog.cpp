/*
 * Shows an HTML guide from the program's folder in a text browser. The constructor builds the
 * window, asks guideFile() for the path and reads the file once. When there is no guide, the
 * window still opens with an empty browser and loaded() stays false.
 */
#include "WUserGuideDialog.h"

#include "WDir.h"
#include "WDirectoryProvider.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

WUserGuideDialog::WUserGuideDialog(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WUserGuideDialog"));
    //: %1 is the program's name.
    setWindowTitle(tr("%1 User Guide").arg(QCoreApplication::applicationName()));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("guideText"));
    // Links inside the guide move within it; the guide opens nothing else.
    m_text->setOpenLinks(true);
    m_text->setOpenExternalLinks(false);
    layout->addWidget(m_text);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(640, 720);

    const QString file = guideFile();
    QFile guide(file);
    if (!file.isEmpty() && guide.open(QIODevice::ReadOnly)) {
        // The text is handed over without its location, so relative links and pictures need the
        // guide's folder as search path.
        m_text->setSearchPaths({QFileInfo(file).absolutePath()});
        m_text->setHtml(QString::fromUtf8(guide.readAll()));
        m_loaded = true;
    }
}

WUserGuideDialog::~WUserGuideDialog() = default;

QString WUserGuideDialog::guideFile()
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    QString folder = parlancore::pcl->directoryProvider()->path(WDir::ProgramFiles);
    // Checked before the slash is added; an empty folder would otherwise become "/" and lead to
    // the root.
    if (folder.isEmpty())
        return QString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString file = folder + QStringLiteral("help/") + parlancore::pcl->moduleName() + QStringLiteral(" guide.html");
    // With the folder "/opt/app" and the module name "demo" this tests "/opt/app/help/demo
    // guide.html". A directory of that name does not count.
    return QFileInfo(file).isFile() ? file : QString();
}

// The meta-object code of this class, compiled with it.
#include "moc_WUserGuideDialog.cpp"
