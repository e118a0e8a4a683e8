#pragma once

#include "WTokenizer.h"

// Times the tokenizer on a generated English text and prints words per
// second; a measurement, not a test.
class WKitBenchmark : public WTokenizer
{
public:
    explicit WKitBenchmark(WXeldaApplicationContext& context) : WTokenizer(context) {}
    int run(int words);
};
