/*
 * Builds a read-only text window and appends a report on one entry to it. Reports pile up under
 * each other until clear is called, and text returns them all as plain text.
 */
#include "WStateViewer.h"

#include <QGridLayout>
#include <QTextEdit>

WStateViewer::WStateViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WStateViewerClass"));
    // Closing the window deletes it, so a pointer kept to it does not outlive the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("ListKeeper: State Viewer"));
    setToolTip(tr("State viewer displays information about wordlist entries from ListKeeper"));
    resize(768, 418);
    auto* grid = new QGridLayout(this);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit"));
    m_text->setReadOnly(true);
    grid->addWidget(m_text, 0, 0);
}

void WStateViewer::clear()
{
    m_text->clear();
}

QString WStateViewer::text() const
{
    return m_text->toPlainText();
}

void WStateViewer::showEntryInformation(const QString& name, const QString& path, const WWordlistEntry& entry,
                                        const QUuid& wordlist)
{
    const QString w = wordlist.toString();
    const QString e = entry.uuid().toString();
    const QString conceptCode = entry.conceptcode().isEmpty() ? QStringLiteral("Null concept code") : entry.conceptcode();
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    // The folder keeps its final slash: "C:/pics/cat.png" gives "C:/pics/", and a path without a
    // slash gives an empty folder.
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    // A picture counts as embedded when it has no name, no folder and a path in braces, such as
    // "{abc}". It then fills the first block and the second says "Not applicable"; otherwise it is
    // the other way round.
    const bool embedded = name.isEmpty() && folder.isEmpty() && path.startsWith(QLatin1Char('{'))
                          && path.endsWith(QLatin1Char('}'));
    const QString na = QStringLiteral("Not applicable");
    m_text->append(QStringLiteral("Wordlist entry's wordlist information:-\n\nWordlist UUID: %1\n\n").arg(w));
    m_text->append(QStringLiteral("Wordlist entry information:-\n\nWordlist entry UUID: %1\n").arg(e));
    m_text->append(QStringLiteral("Concept code: %1\n").arg(conceptCode));
    // One arg call fills all the places in a single pass, so a "%1" inside a path is left as it
    // is.
    m_text->append(QStringLiteral("Embedded graphic name: %1\nEmbedded folder location: %2\nEmbedded resource full "
                                  "location: %3\n")
                       .arg(embedded ? path : na, embedded ? w + e : na, embedded ? w + e + path : na));
    m_text->append(QStringLiteral("Embedded graphic name: %1\nEmbedded folder location: %2\n")
                       .arg(embedded ? na : name, embedded ? na : folder));
}

#include "moc_WStateViewer.cpp"
