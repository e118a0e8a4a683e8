#pragma once

// lttoolbox keeps the analyser's state and its transducer's nodes private;
// the kit reaches the few members it needs through the explicit-instantiation
// access rule, which the language allows for naming private members:
//     struct SomeTag { using type = int Owner::*; friend type memberOf(SomeTag); };
//     template struct WKitPrivateAccess<SomeTag, &Owner::member>;
//     object.*memberOf(SomeTag())
// Included by the kit's sources only, each with tags of its own.
namespace {
template <typename Tag, typename Tag::type Member>
struct WKitPrivateAccess
{
    friend typename Tag::type memberOf(Tag) { return Member; }
};
} // namespace
