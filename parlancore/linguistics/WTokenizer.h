#pragma once

#include "WCml.h"
#include "WTokenizationResult.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class WXeldaApplicationContext;
namespace Clix { class ApplicationContext; }
namespace Xelda {
class Service;
class Request;
class Result;
class SensesList;
class LexemeList;
class PatternMatch;
}

// Turns a text into paragraphs, sentences, words, morphemes and senses by
// running requests on the linguistic kit. One request at a time per
// tokenizer; the kit itself serves many tokenizers at once, so only the
// opening of a tokenizer's service holds the context's mutex.
class WTokenizer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString paragraphDelimiter READ paragraphDelimiter WRITE setParagraphDelimiter)
    Q_PROPERTY(QString lastError READ lastError)
    Q_PROPERTY(bool returnAll READ returnAll WRITE setReturnAll)
public:
    ~WTokenizer() override;

    bool init();
    bool tokenizationResult(WTokenizationResult& result) const;

    QString lastError() const { return m_lastError; }
    QString paragraphDelimiter() const { return m_paragraphDelimiter; }
    bool returnAll() const { return m_returnAll; }

    static QStringList verbTags(WCml::Language language);
    static QStringList nounPhraseTags(WCml::Language language);
    static QStringList nounTags(WCml::Language language);
    static QStringList adjectiveTags(WCml::Language language);
    static QStringList nounOnlyTags(WCml::Language language);
    static QStringList pluralTags(WCml::Language language);
    static QString transformTurkishInput(const QString& text);

public slots:
    void setParagraphDelimiter(const QString& delimiter) { m_paragraphDelimiter = delimiter; }
    void setReturnAll(bool returnAll) { m_returnAll = returnAll; }
    bool tokenize(const QString& text, bool collapseWhitespace, WCml::Language language);
    bool tokenizeAndDetectLanguage(const QString& text, bool collapseWhitespace, WCml::Language fallbackLanguage,
                                   WCml::Language englishDialect);

protected:
    WTokenizer(WXeldaApplicationContext& context, QObject* parent = nullptr);

    static const int LANG_PROBABILITY_THRESHOLD;

    bool detectBoundaries();
    // Paragraphs of the result text and their sentences from the kit's
    // sentence spans (start, length), in the kit's order.
    void cutSentences(const QList<QPair<int, int>>& spans);
    bool splitSentencesAtTabs();
    bool tokenizeSentences();
    bool segmentSentences();
    bool recogniseIdioms();
    void insertBlankWords();
    void fillEmptyTokens();

    WCml::Language detectLanguage(const QString& text, WCml::Language fallback, WCml::Language englishDialect,
                                  int threshold);
    bool executeRequest(Xelda::Request& request, Xelda::Result*& result, int expectedType);
    void appendTokens(WTokenizedSentence& sentence, const Xelda::LexemeList& tokens,
                      const Xelda::SensesList* first, const Xelda::SensesList* second,
                      const QList<Xelda::PatternMatch>* matches);
    QString createInputData(const QString& text) const;
    static bool containsDoublespace(const QString& text);
    static int xeldaInputFormat() { return 2; }
    // The senses of one kit sense text ("root+tags|root+tags+POS"): the
    // main morpheme's first, then one per joined clitic.
    QList<WTokenizedSense> parsedSenseText(const QString& senseText, bool turkish);

    const WTokenizationResult& result() const { return m_result; }
    WTokenizationResult& result() { return m_result; }

private:
    Clix::ApplicationContext* m_kitContext = nullptr;
    Xelda::Service* m_service = nullptr;
    QMutex* m_kitMutex = nullptr;
    WCml::Language m_language = WCml::UNKNOWN;
    QString m_lastError;
    QString m_paragraphDelimiter;
    bool m_resultValid = false;
    bool m_returnAll = false;
    WTokenizationResult m_result;
    QHash<QString, QList<WTokenizedSense>> m_parsedSenses;
};
