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
// Thread-safe. Looking up is cheap: each thread keeps the last answer for
// each type, until something is provided or withdrawn (a drawable moved on
// a page asks for its services each time; a shared lock and a hash of the
// type's name for each would be a good part of a layout).
class WServiceRegistry
{
public:
    template <class T>
    static T* get()
    {
        thread_local Answer last;
        const unsigned long long now = changes();
        if (last.changes != now) {
            // The count read before the look-up: a change meanwhile makes
            // the next look-up ask again.
            last.service = find(key<T>());
            last.changes = now;
        }
        return static_cast<T*>(last.service);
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

    struct Answer
    {
        // 0: never looked up (the count starts at 1).
        unsigned long long changes = 0;
        void* service = nullptr;
    };
    // How many times something was provided or withdrawn (from 1).
    static unsigned long long changes();
    static void* find(std::string_view key);
    static void add(std::string_view key, void* service);
    static void remove(std::string_view key, void* service);
};
