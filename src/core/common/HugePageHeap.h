#pragma once
// The heap on transparent huge pages. A road of 50 km holds a few hundred
// megabytes (the terrain model, its index, the sections) that are filled once;
// on 4 KiB pages each fill spends a good part of its time in page faults, one
// per page. glibc backs its heap with huge pages when the process starts with
// the tunable glibc.malloc.hugetlb=1; it reads tunables only at start, so the
// program starts itself once more with it set.
// The same restart sets the heap's top pad to 64 MiB: each heap of a thread is
// then made usable whole when it is created, instead of page by page as it fills
// (one system call per 4 KiB page, taken under the lock that every page fault of
// the process waits for). Opening a project fills six such heaps at once, one per
// section file. Only the address space is taken at once; pages are backed as they
// are touched.
#include <optional>
#include <string>

namespace vialtrix {

// The GLIBC_TUNABLES value to start again with, given the current one (null when
// unset): the current tunables with glibc.malloc.hugetlb=1 and the top pad added. None when the
// current value already sets glibc.malloc.hugetlb (set by this restart, or by the
// user, whose setting holds).
std::optional<std::string> HugePageTunables(const char* current);

// Replaces the process by the same program with the same arguments and the
// heap tunable set, unless it is set already. Where that cannot be done the
// program runs on as it was started.
void RestartWithHugePageHeap(char** argv);

}  // namespace vialtrix
