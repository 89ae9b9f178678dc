#pragma once
// Freeing the data a command replaced, and giving the freed memory back to the
// system, on a thread of its own. A large project's sections are a few hundred
// thousand blocks; freeing them and handing their pages back takes longer than
// reading the new project's sections, and nothing the designer does next waits
// for it. What is freed goes back to the system afterwards (malloc_trim): memory
// freed by one thread's heap is of no use to the others, and would otherwise stay
// with the process.
#include <functional>

namespace vialtrix {

// Runs `free` (which destroys what it holds) and then gives the freed memory back
// to the system, on a thread of its own; returns at once. Jobs run one after
// another in the order they were handed over. Where no thread can be started the
// job runs before this returns.
void ReleaseInBackground(std::function<void()> free);

// Returns once every job handed over so far has run.
void FinishBackgroundRelease();

// Gives the memory that the process has freed back to the system, now.
void ReleaseFreedMemory();

}  // namespace vialtrix
