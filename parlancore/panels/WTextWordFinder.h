#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "WCml.h"
#include "WCmlCMap.h"

class WAbstractSymbolisationClient;

// Reads a short text through the symbolisation client and gives back its
// word elements (for an alternative list, the words of its preferred
// reading), in text order; done() says when they are there.
class WTextWordFinder : public QObject
{
    Q_OBJECT
public:
    explicit WTextWordFinder(const QString& text, QObject* parent = nullptr);
    ~WTextWordFinder() override;

    QString text() const { return m_text; }
    void setLanguage(WCml::Language language) { m_language = language; }
    // Only the first word is kept.
    void setSingleWord(bool single) { m_singleWord = single; }
    bool singleWord() const { return m_singleWord; }
    // Starts the look-up; false when the program has no symbolisation
    // client (done() then follows at once with no words).
    bool findCMap();
    QList<WCmlCMap> results() const { return m_results; }
    bool finished() const { return m_finished; }

    // The word elements of a symbolised document, in order.
    static QList<WCmlCMap> wordsOf(const WCml& cml);

signals:
    void done();

private slots:
    void receive(const WCml& result, int userData, bool success);

private:
    QString m_text;
    WCml::Language m_language = WCml::English_UK;
    bool m_singleWord = true;
    bool m_finished = false;
    QPointer<WAbstractSymbolisationClient> m_client;
    QList<WCmlCMap> m_results;
};
