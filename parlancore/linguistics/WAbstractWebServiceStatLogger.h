#pragma once

#include <QObject>
#include <QString>

// Base of the statistics loggers of the web service. At most one logger is
// installed per process; callers test instance() before every use and log
// nothing when it is null.
class WAbstractWebServiceStatLogger : public QObject
{
    Q_OBJECT
public:
    ~WAbstractWebServiceStatLogger() override;

    static WAbstractWebServiceStatLogger* instance() { return s_instance; }

    virtual bool logRequest(const QString& account, const QString& request, const QString& information,
                            bool success, const QString& error, int elapsedMilliseconds, int count) = 0;
    virtual bool logSymbolMiss(const QString& word, const QString& language, int count) = 0;

protected:
    WAbstractWebServiceStatLogger();

    static WAbstractWebServiceStatLogger* s_instance;
};
