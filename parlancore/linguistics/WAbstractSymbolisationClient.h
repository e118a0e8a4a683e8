#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"

class WSymboliserCredentials;
class WSymboliserParseOptions;
class WSymboliserRenderOptions;
class WSymboliserWordlistOptions;

using WCmlCCList = WCmlChildObjectList<WCmlCC>;
using WCmlSymbolList = WCmlChildObjectList<WCmlSymbol>;

// What a document needs of an asynchronous symbolisation client: requests
// issued from the owner's thread, answered later by signal in that thread.
// The concrete client sits with the symbolisers it reaches (the bridge
// layer); code below it creates clients through the factory that the
// running program (or a test) installs.
class WAbstractSymbolisationClient : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<WAbstractSymbolisationClient*()>;
    // The factory every later create() uses; an empty one makes create()
    // answer null.
    static void setFactory(Factory factory);
    // A new client owned by the caller, or null when no factory is set.
    static WAbstractSymbolisationClient* create();

    virtual bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                           const WSymboliserWordlistOptions& wordlistOptions, const QString& text,
                           int userData) = 0;
    virtual bool conceptToSymbol(const WSymboliserCredentials& credentials,
                                 const WSymboliserRenderOptions& renderOptions,
                                 WAbstractSymboliser::ImagePathFormat imagePathFormat,
                                 const WSymboliserWordlistOptions& wordlistOptions, const WCmlCCList& concepts,
                                 int userData) = 0;

signals:
    void symbolisationComplete(const WCml& result, int userData, bool success);
    void symbolLookupComplete(const QList<WCmlSymbolList>& result, int userData, const WCmlCCList& concepts,
                              bool success);

protected:
    explicit WAbstractSymbolisationClient(QObject* parent = nullptr);
};
