/*
 * Builds a CML tree from plain text by splitting alone, and maps words to codes and codes to
 * symbols through the tables the setters fill. textToCML counts the request and keeps the text
 * before it looks at the set failure, so failed requests count too and leave the result untouched.
 * conceptToSymbol neither counts nor fails.
 */
#include "WSplitSymboliser.h"

#include <QRegularExpression>

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"

bool WSplitSymboliser::textToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                 const WSymboliserWordlistOptions&, const QString& text,
                                 WCml& result, QString& error)
{
    ++m_requests;
    m_lastText = text;
    if (!m_failure.isEmpty()) {
        error = m_failure;
        return false;
    }
    result = WCml();
    // Empty blocks are kept: "a\n\n\n\nb" gives three paragraphs, the middle one without
    // sentences.
    for (const QString& block : text.split(QStringLiteral("\n\n"))) {
        auto* paragraph = new WCmlCP;
        // The look-behind leaves the full stop with its sentence, so "A b. C d." splits into "A
        // b." and "C d.".
        static const QRegularExpression sentenceEnd(QStringLiteral("(?<=\\.) "));
        for (const QString& sentenceText : block.split(sentenceEnd, Qt::SkipEmptyParts)) {
            WCmlCS sentence;
            for (const QString& token : sentenceText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                auto* word = new WCmlCMap;
                word->setText(token);
                QString bare = token;
                // Trailing marks are dropped for the look-up alone: "dog." finds "dog" but keeps
                // its full stop as word text.
                bare.remove(QRegularExpression(QStringLiteral("[.,!?]+$")));
                if (m_codes.contains(bare)) {
                    WCmlCC cc;
                    cc.setConceptCode(m_codes.value(bare));
                    word->concepts().append(cc);
                }
                sentence.elements().append(word);
            }
            paragraph->sentences().append(sentence);
        }
        result.body().elements().append(paragraph);
    }
    return true;
}

bool WSplitSymboliser::conceptToSymbol(const WSymboliserCredentials&,
                                       const WSymboliserRenderOptions&, ImagePathFormat,
                                       const WSymboliserWordlistOptions&,
                                       const WCmlChildObjectList<WCmlCC>& conceptCodes,
                                       QList<WCmlChildObjectList<WCmlSymbol>>& result, QString&)
{
    result.clear();
    for (const WCmlCC* cc : conceptCodes) {
        WCmlChildObjectList<WCmlSymbol> list;
        // An unknown code still adds an empty list, which keeps the result in step with
        // conceptCodes.
        if (m_symbols.contains(cc->conceptCode()))
            list.append(m_symbols.value(cc->conceptCode()));
        result.append(list);
    }
    return true;
}
