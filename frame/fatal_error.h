// Start-up failures: a message box owned by the window (caption "message"),
// the text on standard error too, then exit status 1.
#pragma once

#include <string>

void ShowMessage(const std::string& text);
[[noreturn]] void FailAndExit(const std::string& text);
