#pragma once

namespace Xelda {

// Base of every answer of the kit; its type tells which kind it is.
class Result
{
public:
    enum Type {
        SensesListType = 3,
        DictionaryLookupType = 4,
        TextExtractionType = 5,
        LexemeListType = 6,
        ErrorType = 8,
        LangProbabilityListType = 9
    };
    virtual ~Result() = default;
    virtual int Type() const = 0;
};

} // namespace Xelda
