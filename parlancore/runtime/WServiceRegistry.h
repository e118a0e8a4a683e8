#pragma once

#include <string_view>

// Where every part of the library finds the shared services of the running
// program (symboliser, wordlist store, resource cache, speech, the GUI
// managers ...), by type. A service's owner provides it when it is made and
// withdraws it before it is deleted; a lower layer finds a service of a
// higher one without including more than its forward declaration.
//
// Several objects may be provided for one type: the last one provided that
// is still there answers. The start-up layer provides the placeholder
// symboliser first and the real one over it; a test provides a fake over
// the program's own service and withdraws it when done.
//
// Thread-safe. Looking up is cheap (a shared lock and a hash look-up).
class WServiceRegistry
{
public:
    template <class T>
    static T* get()
    {
        return static_cast<T*>(find(key<T>()));
    }

    // Not owned; null is ignored.
    template <class T>
    static void provide(T* service)
    {
        add(key<T>(), service);
    }

    // Removes that object (only that one) from the services of type T.
    template <class T>
    static void withdraw(T* service)
    {
        remove(key<T>(), service);
    }

private:
    WServiceRegistry() = delete;

    // The type's name as the compiler spells it: the same in every part of
    // the program, and available for a type that is only declared. (Types of
    // an anonymous namespace would not be told apart from one source to the
    // next: services are named classes.)
    template <class T>
    static constexpr std::string_view key()
    {
        return __PRETTY_FUNCTION__;
    }

    static void* find(std::string_view key);
    static void add(std::string_view key, void* service);
    static void remove(std::string_view key, void* service);
};
