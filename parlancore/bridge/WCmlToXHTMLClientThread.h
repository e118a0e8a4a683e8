/*
 * Declares a worker that holds one rendering request by value, together with the XHTML text it
 * yields.
 */
#pragma once

#include <QString>

#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WSymboliserCredentials.h"
#include "WSymbolisationWorkerThread.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

// Runs one CML-to-XHTML request of the asynchronous symbolisation client and
// reports with dataReady().
class WCmlToXHTMLClientThread : public WSymbolisationWorkerThread
{
    Q_OBJECT
public:
    WCmlToXHTMLClientThread(const WCml& cml, const WSymboliserCredentials& credentials,
                            const WSymboliserRenderOptions& renderOptions,
                            const WSymboliserWordlistOptions& wordlistOptions,
                            WAbstractSymboliser::XHTMLOutputFormat outputFormat, int userData);
    ~WCmlToXHTMLClientThread() override;

    // Returns a reference into this object and takes no lock, while run() writes the same string.
    // Read it after dataReady(), and copy it if it must outlive the thread object.
    const QString& result() const { return m_result; }

protected:
    void run() override;

private:
    WCml m_cml;
    WSymboliserRenderOptions m_renderOptions;
    WSymboliserWordlistOptions m_wordlistOptions;
    WAbstractSymboliser::XHTMLOutputFormat m_outputFormat;
    QString m_result;
};
