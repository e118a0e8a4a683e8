#pragma once

#include <QList>
#include <QString>

#include "WAbstractSymbolisationClient.h" // WCmlCCList, WCmlSymbolList
#include "WAbstractSymboliser.h"
#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"
#include "WSymboliserCredentials.h"
#include "WSymbolisationWorkerThread.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

// Runs one concept-to-symbol request of the asynchronous symbolisation
// client: looks up the symbols of each concept code and reports with
// dataReady(). The result holds one symbol list per concept code.
class WSymbolLookupClientThread : public WSymbolisationWorkerThread
{
    Q_OBJECT
public:
    WSymbolLookupClientThread(const WCmlCCList& concepts, const WSymboliserCredentials& credentials,
                              const WSymboliserRenderOptions& renderOptions,
                              WAbstractSymboliser::ImagePathFormat pathFormat,
                              const WSymboliserWordlistOptions& wordlistOptions, int userData);
    ~WSymbolLookupClientThread() override;

    const QList<WCmlSymbolList>& result() const { return m_result; }
    const WCmlCCList& concepts() const { return m_concepts; }

protected:
    void run() override;

private:
    WCmlCCList m_concepts;
    WSymboliserRenderOptions m_renderOptions;
    WAbstractSymboliser::ImagePathFormat m_pathFormat;
    WSymboliserWordlistOptions m_wordlistOptions;
    QList<WCmlSymbolList> m_result;
};
