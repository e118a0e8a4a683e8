#pragma once

#include "WTokenizer.h"

// A tokenizer of its own for timing the kit's analysis alone (the class
// keeps its constructor for its owners and subclasses).
class WBenchTokenizer : public WTokenizer
{
public:
    explicit WBenchTokenizer(WXeldaApplicationContext& context) : WTokenizer(context) {}
};
