#pragma once

#include <QList>
#include <QString>
#include <QThread>

#include "WAbstractSymboliser.h"
#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

using WCmlCCList = WCmlChildObjectList<WCmlCC>;
using WCmlSymbolList = WCmlChildObjectList<WCmlSymbol>;

// Runs one concept-to-symbol request of the asynchronous symbolisation
// client: looks up the symbols of each concept code and reports with
// dataReady(). The result holds one symbol list per concept code.
class WSymbolLookupClientThread : public QThread
{
    Q_OBJECT
public:
    WSymbolLookupClientThread(const WCmlCCList& concepts, const WSymboliserCredentials& credentials,
                              const WSymboliserRenderOptions& renderOptions,
                              WAbstractSymboliser::ImagePathFormat pathFormat,
                              const WSymboliserWordlistOptions& wordlistOptions, int userData);
    ~WSymbolLookupClientThread() override;

    int userData() const { return m_userData; }
    bool success() const { return m_success; }
    const QString& error() const { return m_error; }
    const QList<WCmlSymbolList>& result() const { return m_result; }
    const WCmlCCList& concepts() const { return m_concepts; }

signals:
    void dataReady();

protected:
    void run() override;

private:
    WCmlCCList m_concepts;
    WSymboliserCredentials m_credentials;
    WSymboliserRenderOptions m_renderOptions;
    WAbstractSymboliser::ImagePathFormat m_pathFormat;
    WSymboliserWordlistOptions m_wordlistOptions;
    int m_userData;
    QList<WCmlSymbolList> m_result;
    bool m_success = false;
    QString m_error;
};
