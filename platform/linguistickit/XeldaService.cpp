/*
 * Runs linguistic requests in the calling process and hands back newly allocated results.
 * ExecuteRequest switches on the request's kind: identification and tokenization ask the language
 * store or the language directly, while the other kinds go through analysed, which keeps the last
 * analysis and a batch of sentences. A request for sentence boundaries fills that batch, so a
 * caller that splits a text and then has its sentences disambiguated gets them from one run. These
 * members change without a lock, so a session serves one caller at a time.
 */
#include "XeldaService.h"

#include "ClixApplicationContext.h"
#include "WKitLanguage.h"
#include "WKitLanguageStore.h"
#include "XeldaDictionaryLookupResult.h"
#include "XeldaErrorResult.h"
#include "XeldaFileError.h"
#include "XeldaLangProbabilityList.h"
#include "XeldaRequest.h"
#include "XeldaTextExtractionResult.h"

#include <QCoreApplication>

namespace Xelda {

namespace {

// With chosenOnly the list gets each token's chosen readings, otherwise all its senses.
void fillSenses(SensesList& list, const QList<WKitToken>& tokens, bool chosenOnly)
{
    list.reserve(list.Length() + tokens.size());
    for (const WKitToken& t : tokens)
        list.AppendToken(t.text, t.offset, t.length, chosenOnly ? t.chosen : t.senses);
}

} // namespace

Service* Service::NewService(int protocol, const char* host, int port, QString* error)
{
    Q_UNUSED(host);
    Q_UNUSED(port);
    if (protocol != InProcess) {
        if (error)
            *error = QStringLiteral("Only the in-process service is available.");
        return nullptr;
    }
    Clix::ApplicationContext* context = Clix::ApplicationContext::current();
    if (!context) {
        if (error)
            *error = QStringLiteral("The linguistic kit has no application context.");
        return nullptr;
    }
    return new Service(context);
}

Service::Service(Clix::ApplicationContext* context) : m_context(context) {}

Service::~Service() = default;

// Tries the last analysis, then the sentence batch, then a fresh run, and remembers what it
// returns. False, with error passed to the language store, means the language was not found.
bool Service::analysed(int language, const QString& text, bool disambiguate, QList<WKitToken>* tokens, QString* error)
{
    // A disambiguated analysis also serves a plain request, but a plain one cannot serve a request
    // for disambiguation.
    if (language == m_cacheLanguage && text == m_cacheText && (m_cacheDisambiguated || !disambiguate)) {
        *tokens = m_cacheTokens;
        return true;
    }
    const WKitLanguage* lang = m_context->languages().language(language, error);
    if (!lang)
        return false;
    if (language == m_batchLanguage && disambiguate) {
        // The first pending sentence asked for has all of them analysed in one call. Texts are
        // matched exactly, so a sentence the caller has trimmed or altered misses the batch and is
        // analysed alone below.
        if (!m_ready.contains(text) && m_pending.contains(text)) {
            const QList<QList<WKitToken>> all = lang->tokensOfAll(m_pending, true);
            // value(i) gives an empty token list should the answer be shorter than the batch.
            for (int i = 0; i < m_pending.size(); ++i)
                m_ready.insert(m_pending.at(i), all.value(i));
            m_pending.clear();
        }
        if (const auto it = m_ready.constFind(text); it != m_ready.constEnd()) {
            *tokens = *it;
            m_cacheLanguage = language;
            m_cacheText = text;
            m_cacheDisambiguated = true;
            m_cacheTokens = *tokens;
            return true;
        }
    }
    *tokens = lang->tokens(text, true, disambiguate);
    m_cacheLanguage = language;
    m_cacheText = text;
    m_cacheDisambiguated = disambiguate;
    m_cacheTokens = *tokens;
    return true;
}

// The request is neither owned nor cleared here: it must outlive the call, and a second call runs
// it again.
Result* Service::ExecuteRequest()
{
    if (!m_request)
        throw Exception(QStringLiteral("No request was given to the linguistic kit."));
    const Request& r = *m_request;
    const QString& text = r.input().text();
    QString error;

    switch (r.kind()) {
    case Request::LanguageIdentification: {
        QList<QPair<int, double>> found =
            m_context->languages().identify(text, r.name().split(QLatin1Char(' '), Qt::SkipEmptyParts), &error);
        if (!error.isEmpty())
            return new ErrorResult(error);
        auto* list = new LangProbabilityList;
        for (const auto& p : found)
            list->Append(p.first, p.second);
        return list;
    }
    case Request::Tokenization: {
        const WKitLanguage* lang = m_context->languages().language(r.language(), &error);
        if (!lang)
            return new ErrorResult(error);
        auto* list = new LexemeList;
        if (r.option(0) == 4) {
            // -1 turns batching off for a language without an analyser. A new split drops the
            // sentences of the previous text, analysed or not.
            m_batchLanguage = lang->hasAnalyser() ? r.language() : -1;
            m_pending.clear();
            m_ready.clear();
            for (const auto& span : lang->sentenceSpans(text)) {
                list->Append(text.mid(span.first, span.second), span.first, span.second);
                if (m_batchLanguage >= 0)
                    m_pending.append(text.mid(span.first, span.second));
            }
            // Results are kept by text, so a sentence occurring twice needs analysing only once.
            m_pending.removeDuplicates();
        } else {
            for (const WKitToken& t : lang->tokens(text, false, false))
                list->Append(t.text, t.offset, t.length);
        }
        return list;
    }
    case Request::MorphoAnalysis: {
        QList<WKitToken> tokens;
        // Asks without disambiguation, so this kind never sets off the batch, though it can reuse
        // a disambiguated analysis of the same text.
        if (!analysed(r.language(), text, false, &tokens, &error))
            return new ErrorResult(error);
        auto* list = new SensesList;
        fillSenses(*list, tokens, false);
        return list;
    }
    case Request::Disambiguation: {
        QList<WKitToken> tokens;
        if (!analysed(r.language(), text, true, &tokens, &error))
            return new ErrorResult(error);
        auto* list = new SensesList;
        fillSenses(*list, tokens, true);
        return list;
    }
    case Request::TextExtraction: {
        QList<WKitToken> tokens;
        if (!analysed(r.language(), text, true, &tokens, &error))
            return new ErrorResult(error);
        const WKitLanguage* lang = m_context->languages().language(r.language(), &error);
        auto* result = new TextExtractionResult;
        fillSenses(result->sensesList(), tokens, true);
        for (const auto& np : lang->nounPhrases(tokens))
            result->AppendMatch(PatternMatch(np.first, np.second));
        return result;
    }
    case Request::DictionaryLookup: {
        // Any other dictionary name throws instead of returning an ErrorResult, so callers must
        // catch Exception as well.
        if (r.name() != QLatin1String("idioms"))
            throw FileError(QStringLiteral("The dictionary \"%1\" cannot be read.").arg(r.name()));
        QList<WKitToken> tokens;
        if (!analysed(r.language(), text, true, &tokens, &error))
            return new ErrorResult(error);
        const WKitLanguage* lang = m_context->languages().language(r.language(), &error);
        auto* result = new DictionaryLookupResult;
        fillSenses(result->tokens(), tokens, true);
        for (const WKitLanguage::Idiom& idiom : lang->idioms(text, tokens)) {
            DictionaryEntry e;
            e.headword = idiom.spelling;
            // The form becomes the single translation inside one sense per level; an idiom without
            // a form keeps only its headword.
            if (!idiom.form.isEmpty())
                e.syntacticSenses = {{{{idiom.form}}}};
            result->AppendEntry(e);
        }
        return result;
    }
    }
    // Reached only by a kind outside the enumerators, as each case above returns or throws.
    return new ErrorResult(QStringLiteral("The linguistic kit does not know this request."));
}

} // namespace Xelda
