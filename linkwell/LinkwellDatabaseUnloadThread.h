#pragma once
#include "WCml.h"
#include <QThread>

class WSdbSymboliser;

// Unloads one language's symbol database (ALL: every loaded one) on a
// thread of its own while the bridge goes on serving.
class LinkwellDatabaseUnloadThread : public QThread
{
    Q_OBJECT
public:
    LinkwellDatabaseUnloadThread(WSdbSymboliser* symboliser, WCml::Language language);
    ~LinkwellDatabaseUnloadThread() override;

protected:
    void run() override;

private:
    WSdbSymboliser* m_symboliser;
    WCml::Language m_language;
};
