#pragma once
// Marks where one thread hands data to another through Qt: a queued signal,
// a task given to a QThreadPool, a QSemaphore, a QThread waited for. Debian's
// Qt is not built with ThreadSanitizer, so the checker cannot see the
// synchronisation inside Qt and would take the data handed over for a race.
// The thread that hands over says W_HANDOVER_RELEASE(key) just before it
// lets go (emits, starts the task, releases the semaphore); the thread that
// takes over says W_HANDOVER_ACQUIRE(key) as soon as it has the data (in
// the slot, at the start of the task, after the acquire). Both name the same
// key, an address both know (the object handed over, or the one that
// carries it). Outside a ThreadSanitizer build both expand to nothing.
//
// Only the hand-over itself is marked: data that two threads touch with no
// hand-over between them is still reported, as it should be.

#if defined(__SANITIZE_THREAD__)
#define W_HANDOVER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define W_HANDOVER_TSAN 1
#endif
#endif

#ifdef W_HANDOVER_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#define W_HANDOVER_RELEASE(key) __tsan_release(const_cast<void*>(static_cast<const volatile void*>(key)))
#define W_HANDOVER_ACQUIRE(key) __tsan_acquire(const_cast<void*>(static_cast<const volatile void*>(key)))
#else
#define W_HANDOVER_RELEASE(key) static_cast<void>(key)
#define W_HANDOVER_ACQUIRE(key) static_cast<void>(key)
#endif
