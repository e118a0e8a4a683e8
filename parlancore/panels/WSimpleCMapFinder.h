#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "WCml.h"
#include "WCmlCMap.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

class WAbstractSymbolisationClient;

// Symbolises a short text (mostly one word) through a symbolisation client
// of its own and keeps copies of the word elements at the start of its
// first sentence; done() says when they are there. The symbol chooser reads
// the first word of what it is given; the speller asks for single words.
class WSimpleCMapFinder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sourceString READ sourceString WRITE setSourceString)
    Q_PROPERTY(LookupMode lookupMode READ lookupMode WRITE setLookupMode)
public:
    enum LookupMode {
        FirstWord = 0,      // the first word, whatever follows it
        SingleWordOnly = 1, // nothing when the sentence holds more than one word
    };
    Q_ENUM(LookupMode)

    // Without parse options the program's own (its wordlist keeper's) are
    // taken, with the language set by setLanguage().
    explicit WSimpleCMapFinder(const QString& sourceString, QObject* parent = nullptr);
    WSimpleCMapFinder(const QString& sourceString, const WSymboliserParseOptions& parseOptions,
                      QObject* parent = nullptr);
    ~WSimpleCMapFinder() override;

    QString sourceString() const { return m_sourceString; }
    void setSourceString(const QString& text) { m_sourceString = text; }
    LookupMode lookupMode() const { return m_lookupMode; }
    void setLookupMode(LookupMode mode) { m_lookupMode = mode; }
    void setLanguage(WCml::Language language) { m_language = language; }

    // The wordlists consulted (none unless the user gives them).
    WSymboliserWordlistOptions wordlistOptions;

    // Starts one look-up; false when the program has no symbolisation
    // client (done() then follows at once with nothing found).
    bool findCMap();
    // What the look-ups found so far, in order (a second look-up adds to it).
    const QList<WCmlCMap>& cmaps() const { return m_cmaps; }
    bool finished() const { return m_finished; }

    // The word elements a sentence's content gives in the given mode: a
    // first word element itself, or for an alternative list each of its
    // alternatives that is one word element.
    static QList<WCmlCMap> wordsAtStart(const WCml& cml, LookupMode mode);

signals:
    void done();

private slots:
    void receiveCmlResult(const WCml& result, int userData, bool success);

private:
    QString m_sourceString;
    LookupMode m_lookupMode = SingleWordOnly;
    WCml::Language m_language = WCml::English_UK;
    bool m_ownParseOptions = false;
    WSymboliserParseOptions m_parseOptions;
    bool m_finished = false;
    QPointer<WAbstractSymbolisationClient> m_client;
    QList<WCmlCMap> m_cmaps;
};
