#pragma once
#include "WAbstractSymbolDataSet.h"

#include <QPointer>

#include "WCmlCC.h"

class WAbstractSymbolisationClient;
class WSymboliserRenderOptions;
class WSymboliserWordlistOptions;

using WCmlCCList = WCmlChildObjectList<WCmlCC>;

// A symbol data set whose symbols are asked of a symbolisation client, one
// request per word, and which completes when the last answer is back.
class WAsynchronousSymbolDataSet : public WAbstractSymbolDataSet
{
    Q_OBJECT
public:
    explicit WAsynchronousSymbolDataSet(QObject* parent = nullptr);
    ~WAsynchronousSymbolDataSet() override;

    void setWordlistOptions(const WSymboliserWordlistOptions& options);
    WSymboliserWordlistOptions wordlistOptions() const;
    void setRenderOptions(const WSymboliserRenderOptions& options);
    WSymboliserRenderOptions renderOptions() const;
    // Null when the program provides no symbolisation client.
    WAbstractSymbolisationClient* client() const;

    void fetchSymbols() override;

private slots:
    void receiveSymbolData(const QList<WCmlSymbolList>& symbols, int requestIndex, const WCmlCCList& concepts,
                           bool success);

private:
    void completeWhenLast(int requestIndex);

    WSymboliserWordlistOptions* m_wordlistOptions;
    WSymboliserRenderOptions* m_renderOptions;
    QPointer<WAbstractSymbolisationClient> m_client;
    int m_lastRequest = -1;
};
