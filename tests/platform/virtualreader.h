#pragma once
// libfprint's virtual reader for tests: a unix socket in a temporary folder, named by an
// environment variable before the engine starts, and a helper thread that types commands
// into it ("SCAN alice", "RETRY 0"...). The reader reads its socket only while an
// operation runs on the test's GLib loop, so commands must come from another thread.
#include <glib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orva::testing {

class VirtualReader {
public:
    /// `variable` is FP_VIRTUAL_DEVICE (verification only) or FP_VIRTUAL_DEVICE_STORAGE
    /// (also identification).
    explicit VirtualReader(const char* variable) : variable_(variable) {
        char templ[] = "/tmp/orva-fp-XXXXXX";
        folder_ = mkdtemp(templ);
        socket_ = folder_ + "/reader.sock";
        unsetenv("FP_VIRTUAL_DEVICE");
        unsetenv("FP_VIRTUAL_DEVICE_STORAGE");
        setenv(variable_, socket_.c_str(), 1);
    }
    ~VirtualReader() {
        wait();
        unsetenv(variable_);
        std::filesystem::remove_all(folder_);
    }
    VirtualReader(const VirtualReader&) = delete;
    VirtualReader& operator=(const VirtualReader&) = delete;

    /// Sends the commands one after another from a helper thread.
    void send(std::vector<std::string> commands) {
        wait();
        sending_ = true;
        sender_ = std::thread([this, commands = std::move(commands)] {
            for (const auto& command : commands)
                sendOne(command);
            sending_ = false;
        });
    }

    /// Whether the helper thread still has commands to deliver. The reader takes them only
    /// while the loop runs, so a test whose loop must keep running asks this rather than
    /// calling wait().
    bool sending() const { return sending_; }

    /// Waits until the helper thread has delivered everything it was given.
    void wait() {
        if (sender_.joinable())
            sender_.join();
    }

private:
    // One command per connection: connect, write, read until the reader hangs up.
    void sendOne(const std::string& command) const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp) {
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            socket_.copy(address.sun_path, sizeof(address.sun_path) - 1);
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
                if (write(fd, command.data(), command.size()) ==
                    static_cast<ssize_t>(command.size())) {
                    char buffer[256];
                    while (read(fd, buffer, sizeof(buffer)) > 0) {
                    }
                }
                close(fd);
                return;
            }
            close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    const char* variable_;
    std::string folder_;
    std::string socket_;
    std::thread sender_;
    std::atomic<bool> sending_{false};
};

/// Runs the GLib loop (where libfprint completes its work) until `done` or the time limit.
inline bool pumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace orva::testing
