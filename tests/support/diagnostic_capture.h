#pragma once
// Captures what the engine's diagnostics print: they reach standard error only while the developer
// link is connected, so the capture connects it and disconnects it when finished.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/debug_link.h"

class DiagnosticCapture {
public:
    DiagnosticCapture() {
        setenv("BRINEMARK_DEBUG", "1", 1);
        Debug_ConnectViewer(false, nullptr);
        testing::internal::CaptureStderr();
    }
    std::string Finish() {
        std::string text = testing::internal::GetCapturedStderr();
        Debug_DisconnectViewer();
        unsetenv("BRINEMARK_DEBUG");
        return text;
    }
};
