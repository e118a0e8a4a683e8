#include "WHoardlineUserEventManager.h"

#include "WAbstractWordlistBrowser.h"
#include "WFunctionThread.h"
#include "WSymbolDatabase.h"
#include "WSymbolDatabaseManager.h"
#include "parlancore.h"

#include <QBuffer>
#include <QDataStream>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <memory>

namespace {
struct SymbolDatabaseRead {
    QString path;
    QList<WWordlistEntry> entries;
};

// The concepts of the symbol database at path that have a picture, as
// wordlist entries: the database's own text form, read line by line.
void readSymbolDatabase(WCml::Language language, SymbolDatabaseRead& out)
{
    WSymbolDatabase database;
    database.setLanguage(language);
    if (out.path.isEmpty() || !database.load(out.path, WSymbolDatabase::SDB) || database.conceptCount() == 0)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    if (!database.save(stream, WSymbolDatabase::TYK))
        return;
    const QByteArray& bytes = buffer.data();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    out.entries.reserve(lines.size());
    for (int i = 1; i < lines.size(); ++i)
        out.entries << WWordlistEntry::fromTykString(lines.at(i), true);
}
} // namespace

void WHoardlineUserEventManager::openSymbolDatabase(WAbstractWordlistBrowser* browser)
{
    if (!browser || m_symbolDatabaseLoading)
        return;
    // The interface's language, with its dialect when it has one (English_UK
    // rather than English); the suite's first language when it has no
    // database of its own.
    QString locale = parlancore::pcl ? parlancore::pcl->currentLocaleDialect() : QString();
    WCml::Language language = WCml::stringToLanguage(locale);
    if (language == WCml::UNKNOWN && parlancore::pcl)
        language = WCml::stringToLanguage(locale = parlancore::pcl->currentLocale());
    if (language == WCml::UNKNOWN)
        language = WCml::stringToLanguage(locale = QStringLiteral("English_UK"));
    m_symbolDatabaseLoading = true;
    // Reading a whole language takes a moment: it is read on a thread of
    // its own and shown in steps, so the window goes on answering.
    auto read = std::make_shared<SymbolDatabaseRead>();
    // Where the file is, asked here: the folders are known on this thread.
    read->path = WSymbolDatabaseManager().databasePath(language);
    QThread* worker = WFunctionThread::create([read, language] { readSymbolDatabase(language, *read); });
    m_converters << worker;
    QPointer<WAbstractWordlistBrowser> target(browser);
    connect(worker, &QThread::finished, this, [this, worker, read, target, locale] {
        m_converters.removeAll(worker);
        worker->deleteLater();
        if (!target) {
            m_symbolDatabaseLoading = false;
            return;
        }
        if (read->entries.isEmpty()) {
            m_symbolDatabaseLoading = false;
            information(tr("No symbol database"),
                        tr("No symbols could be read from the symbol database for %1.\n%2").arg(locale, read->path));
            return;
        }
        target->newWordlist(false);
        target->populateInSteps(read->entries, [this, target, read] {
            m_symbolDatabaseLoading = false;
            if (!target)
                return;
            const QFileInfo file(read->path);
            target->setFileName(file.fileName());
            target->setFolder(file.absolutePath());
            target->setModified(false);
            target->selectFirstEntry();
        });
    });
    worker->start();
}
