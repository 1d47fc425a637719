/*
 * Sends diagnostics to standard error once Debug_ConnectViewer finds BRINEMARK_DEBUG set and not
 * empty. gConnected gates every print, and a mutex keeps lines from different threads from
 * interleaving.
 */
#include "engine/core/debug_link.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
std::atomic<bool> gConnected{false};
std::mutex gPrintMutex;
}  // namespace

bool Debug_ConnectViewer(bool, const char*) {
    const char* flag = std::getenv("BRINEMARK_DEBUG");
    gConnected = flag != nullptr && *flag != '\0';
    return gConnected;
}

void Debug_Print(const char* text) {
    // Null text is dropped as well.
    if (!gConnected || !text) return;
    std::lock_guard lock(gPrintMutex);
    std::fputs(text, stderr);
    // The flush makes each line appear at once.
    std::fflush(stderr);
}

void Debug_DisconnectViewer() { gConnected = false; }

bool Debug_IsConnected() { return gConnected; }
