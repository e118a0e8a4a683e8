#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QWaitCondition>

#include "WAbstractSymboliser.h"
#include "WStubSymboliser.h"

// The symboliser the splash screen's warm-up meets in these tests: it
// answers textToCML (held until released, failing when told to) and records
// what it was asked; every other operation fails like the placeholder.
class WWarmupSymboliser : public WStubSymboliser
{
    Q_OBJECT
public:
    struct Request
    {
        QString text;
        bool internal = false;
        bool collapseWhitespace = false;
        bool blankAlternatives = true;
        bool recursiveAltlists = false;
        int language = -2;
        int wordlists = -1;
    };

    void hold(bool on);
    void setFailing(bool failing);
    QList<Request> requests() const;

    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                   QString& error) override;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_released;
    bool m_held = false;
    bool m_failing = false;
    QList<Request> m_requests;
};
