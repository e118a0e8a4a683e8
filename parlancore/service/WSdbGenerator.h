#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include "WCml.h"
#include "WConcept.h"
#include "WSymbolDatabase.h"

// Builds one language's symbol database from the SQL symbol tables and
// saves it: the binary form with the pictures of Pelpavix, Pelpavix_Vi and
// VOV2, or the text form of one symbol set. A language may name a parent
// in the language catalogue ("langs"): the parent's words whose symbols the
// language does not use itself come after the language's own. The SQL
// database manager must be connected first.
class WSdbGenerator : public QObject
{
    Q_OBJECT
public:
    WSdbGenerator();
    ~WSdbGenerator() override;

    // Concept codes that match one of the filters are left out (see
    // ccFiltered). False with lastError at the first step that fails;
    // nothing is written then.
    bool writeSdb(WCml::Language language, WConcept::Symset symset, WSymbolDatabase::SymbolDatabaseFormat format,
                  const QString& path, const QStringList& filters);
    QString lastError() const { return m_lastError; }

protected:
    // A filter is a prefix pattern in which "?" stands for any one
    // character: "12" matches every code that begins with 12, "1?3" every
    // code whose first and third characters are 1 and 3; an empty filter
    // matches every code.
    static bool ccFiltered(const QString& code, const QStringList& filters);

private:
    bool fail(const char* message);

    QString m_lastError;
};
