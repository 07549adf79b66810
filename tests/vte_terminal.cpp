// SPDX-License-Identifier: MIT
#include "vte_terminal.h"

#include <unistd.h>

#include <sstream>

#include "background_process.h"
#include "temporary_directory.h"
#include "terminal_start.h"
#include "unix_socket.h"
#include "vte_remote.h"
#include "xvfb_display.h"

namespace zorva::testing {
namespace {

// The system's Python, which has the GTK and VTE bindings that Debian installs; the one first
// on PATH may be another without them. Isolated (-I) from the PYTHONPATH and the user's
// packages meant for that other one.
constexpr const char* python = "/usr/bin/python3";

std::string driver_path() {
#ifdef ZORVA_VTE_DRIVER
    return ZORVA_VTE_DRIVER;
#else
    return "";
#endif
}

class VteTerminal : public RealTerminal {
public:
    VteTerminal(const std::vector<std::string>& command, CellSize size)
        : directory_("zorva-vte"),
          socket_((directory_.path() / "socket").string()),
          log_((directory_.path() / "log").string()) {
        std::vector<std::string> words{python,
                                       "-I",
                                       driver_path(),
                                       socket_,
                                       std::to_string(size.columns),
                                       std::to_string(size.rows)};
        words.insert(words.end(), command.begin(), command.end());
        // No accessibility bus: GTK would wait for one that this display does not have.
        driver_ = std::make_unique<BackgroundProcess>(
            words,
            std::vector<std::string>{"DISPLAY=" + private_display(), "GDK_BACKEND=x11",
                                     "NO_AT_BRIDGE=1"},
            log_);
        connect();
        resize(size);
    }
    VteTerminal(const VteTerminal&) = delete;
    VteTerminal& operator=(const VteTerminal&) = delete;
    ~VteTerminal() override = default;

    void type(std::string_view keys) override { remote_->call("type " + hexadecimal(keys)); }

    // VTE brackets the paste when the program has asked for it, turns its line feeds into
    // carriage returns and shows other control characters as their pictures (U+2400 on).
    void paste(std::string_view text) override { remote_->call("paste " + hexadecimal(text)); }

    TerminalSnapshot snapshot() override {
        std::vector<std::string> lines = remote_->call("snapshot");
        if (lines.empty()) throw std::runtime_error("the VTE driver sent no snapshot");
        TerminalSnapshot snapshot;
        std::istringstream(lines.front()) >> snapshot.size.columns >> snapshot.size.rows >>
            snapshot.cursor_row >> snapshot.cursor_column;
        snapshot.rows.assign(lines.begin() + 1, lines.end());
        snapshot.rows.resize(static_cast<std::size_t>(snapshot.size.rows));
        return snapshot;
    }

    std::vector<std::string> history() override { return remote_->call("history"); }

protected:
    void request_size(CellSize size) override {
        remote_->call("resize " + std::to_string(size.columns) + " " + std::to_string(size.rows));
    }
    // The size of the pseudo-terminal, which the program is told.
    CellSize current_size() override {
        CellSize size;
        std::istringstream(remote_->call("size").at(0)) >> size.columns >> size.rows;
        return size;
    }

private:
    void connect() {
        await_start(
            "VTE", log_, [this] { return driver_->running(); },
            [this] { remote_ = std::make_unique<VteRemote>(socket_); });
    }

    TemporaryDirectory directory_;
    std::string socket_;
    std::string log_;
    std::unique_ptr<BackgroundProcess> driver_;
    std::unique_ptr<VteRemote> remote_;
};

}  // namespace

std::unique_ptr<RealTerminal> start_vte(const std::vector<std::string>& command, CellSize size) {
    if (driver_path().empty() || ::access(python, X_OK) != 0)
        throw TerminalUnavailable("no Python at /usr/bin/python3 to run the VTE driver");
    return std::make_unique<VteTerminal>(command, size);
}

}  // namespace zorva::testing
