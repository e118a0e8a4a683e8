#pragma once

#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVarLengthArray>

#include "WCml.h"
#include "WConcept.h"

class QDataStream;
class QReadWriteLock;
class WCmlCC;
class WCmlSymbol;
class WFixedExpressions;
class WSymbolQualifier;
class WSymboliserQualifierOptions;

// Every concept of one language, with a word index and a concept-code index,
// and the two file forms: the binary ".sdb" form (a Qt data stream of version 9
// whose enumeration values are four raw little-endian bytes) and a text form
// that lists the concepts with pictures in one symbol set.
//
// Look-ups take no lock; loading, clearing and assignment take the write
// lock, and a database must not be changed while other threads look it up
// (the database manager replaces whole databases instead).
class WSymbolDatabase : public QObject
{
public:
    enum SymbolDatabaseFormat { SDB = 0, TYK = 1 };

    explicit WSymbolDatabase(QObject* parent = nullptr);
    WSymbolDatabase(const WSymbolDatabase& other);
    WSymbolDatabase& operator=(const WSymbolDatabase& other);
    ~WSymbolDatabase() override;

    void clear();

    WCml::Language language() const { return m_language; }
    void setLanguage(WCml::Language language) { m_language = language; }

    // Reading and writing. A save to a path writes a temporary file beside
    // the target and replaces the target only when everything was written.
    bool load(const QString& path, SymbolDatabaseFormat format, WConcept::Symset symset = WConcept::Pelpavix);
    bool load(QDataStream& stream, SymbolDatabaseFormat format, WConcept::Symset symset = WConcept::Pelpavix);
    bool save(const QString& path, SymbolDatabaseFormat format, WConcept::Symset symset = WConcept::Pelpavix) const;
    bool save(QDataStream& stream, SymbolDatabaseFormat format, WConcept::Symset symset = WConcept::Pelpavix) const;

    // The concepts of a word (exact, case-sensitive match), ordered by weight.
    WConceptList conceptsFromWord(const QString& word) const;
    // The same concepts in the same order, not copied: the pointers stay
    // valid as long as the database is neither changed nor destroyed.
    using ConceptRefs = QVarLengthArray<const WConcept*, 16>;
    void conceptsOfWord(const QString& word, ConceptRefs& out) const;
    // Stores a copy with the smallest weight, not below its own, that no other
    // concept of the same word carries.
    void addConcept(const WConcept& item);

    // The symbol of the concept with the element's code (the one added last
    // when several share it), with qualifier pictures placed by the symboliser.
    WCmlSymbol cmlCCToSymbol(const WCmlCC& cc, WConcept::Symset symset, WSymbolQualifier* symboliser,
                             const WSymboliserQualifierOptions& qualifierOptions) const;

    // The language's fixed expressions whose words show no picture (read
    // beside the database file); null when there are none.
    const WFixedExpressions* expressions() const { return m_expressions.data(); }
    void setExpressions(const QSharedPointer<const WFixedExpressions>& expressions) { m_expressions = expressions; }

    // Read access for tools and tests.
    int conceptCount() const { return int(m_concepts.size()); }
    const QList<WConcept>& concepts() const { return m_concepts; }
    QList<int> wordIndexValues(const QString& word) const { return m_wordIndex.values(word); }
    QList<int> codeIndexValues(const QString& code) const { return m_codeIndex.values(code); }

    // Why the last load failed; empty after a successful one.
    QString lastError() const { return m_lastError; }

protected:
    bool loadSDBList(QDataStream& stream);
    bool saveSDBList(QDataStream& stream) const;
    bool loadTYKList(QDataStream& stream, WConcept::Symset symset);
    bool saveTYKList(QDataStream& stream, WConcept::Symset symset) const;

private:

    QList<WConcept> m_concepts;
    QMultiHash<QString, int> m_wordIndex;
    QMultiHash<QString, int> m_codeIndex;
    QSharedPointer<const WFixedExpressions> m_expressions;
    QReadWriteLock* m_lock;
    WCml::Language m_language;
    QString m_lastError;
};
