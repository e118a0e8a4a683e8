#pragma once
#include "WTokenizer.h"

// A tokenizer made by the symboliser's pool over the symboliser's kit
// context; it adds nothing to the tokenizer but a public constructor.
class WPooledTokenizer : public WTokenizer
{
public:
    explicit WPooledTokenizer(WXeldaApplicationContext& context) : WTokenizer(context, nullptr) {}
};
