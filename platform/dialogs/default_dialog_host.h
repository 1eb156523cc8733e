#pragma once
// The host a program that installs none talks to. Declared apart from the
// interface and made where that host lives (console_dialog_host.cpp), so
// that the interface knows no host of its own.

#include <memory>

namespace platform {

class DialogHost;

[[nodiscard]] std::unique_ptr<DialogHost> make_default_dialog_host();

}  // namespace platform
