#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

namespace Clix { class ApplicationContext; }

// The linguistic kit's application context, made once per symboliser. Its
// mutex guards the opening of the tokenizers' services on it; the kit's
// requests themselves run on many threads at once.
class WXeldaApplicationContext : public QObject
{
    Q_OBJECT
public:
    WXeldaApplicationContext();
    ~WXeldaApplicationContext() override;

    bool init();
    QString lastError() const { return m_lastError; }

    Clix::ApplicationContext* kitContext() const { return m_kitContext; }
    QMutex* mutex() { return &m_mutex; }

    // Where the kit's data (NLPData) lives; set by start-up from the
    // directory provider. Without it, the folder "NLPData" beside the
    // program or the kit's own data folder of the build is used.
    static void setDataDirectory(const QString& directory);
    static QString dataDirectory();

private:
    Clix::ApplicationContext* m_kitContext = nullptr;
    QString m_lastError;
    QMutex m_mutex;
};
