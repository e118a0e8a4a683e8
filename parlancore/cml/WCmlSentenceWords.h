#pragma once

// A walk over the words a sentence shows, for the editor and the store.

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"

#include <initializer_list>
#include <type_traits>

// Visits each word sentence s of paragraph p shows, in order: its plain
// words, and the words of an alternative list's preferred alternative (the
// first when none is preferred), each with its path ({p, s, e} or
// {p, s, e, a, w}). `visit` takes (const WCmlCMap&, std::initializer_list<int>);
// one that returns bool ends the walk by returning false. Returns whether
// the walk went to the sentence's end.
template <typename Visit>
bool forEachSentenceWord(const WCmlCS& sentence, int p, int s, Visit&& visit)
{
    const auto goOn = [&visit](const WCmlCMap& word, std::initializer_list<int> path) {
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const WCmlCMap&, std::initializer_list<int>>, bool>) {
            return visit(word, path);
        } else {
            visit(word, path);
            return true;
        }
    };
    const WCmlContentElementList& elements = sentence.elements();
    for (int e = 0; e < elements.size(); ++e) {
        if (const auto* word = dynamic_cast<const WCmlCMap*>(elements.at(e))) {
            if (!goOn(*word, {p, s, e}))
                return false;
        } else if (const auto* list = dynamic_cast<const WCmlAltList*>(elements.at(e))) {
            const int a = qMax(0, list->preferredAlternativeIndex());
            if (a >= list->alternatives().size())
                continue;
            const WCmlContentElementList& words = list->alternatives().at(a).elements();
            for (int w = 0; w < words.size(); ++w)
                if (const auto* inList = dynamic_cast<const WCmlCMap*>(words.at(w)))
                    if (!goOn(*inList, {p, s, e, a, w}))
                        return false;
        }
    }
    return true;
}
