/*
 * Starts a program with its output sent to a file, follows it by polling, and reads results back
 * out of such files. Running does the reaping and stores the exit status that Wait returns, and
 * Signal asks it first. The waiting functions reread the whole file every 20 ms until the wanted
 * text appears or a steady-clock deadline passes.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace testsupport {

Child::Child(const std::vector<std::string>& args, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv needs a null-terminated array; the pointers borrow from args, which stays alive
    // through the fork.
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            // Both streams share one descriptor and thus one file offset, so neither overwrites
            // the other's output.
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent; Wait then reports 127.
        _exit(127);
    }
}

Child::~Child() {
    if (m_pid > 0 && !m_done) {
        // SIGKILL also ends a stopped child, so the blocking waitpid that reaps it can return.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool Child::Running() {
    if (m_pid <= 0 || m_done) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        // Once reaped, the pid may be reused by the system, so m_done keeps later calls from
        // waiting on it or signalling it.
        m_done = true;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

int Child::Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        // A time-out leaves the child running; the caller may wait again or let the destructor
        // kill it.
        if (std::chrono::steady_clock::now() >= until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_done ? m_status : -1;
}

void Child::Signal(int sig) {
    if (Running()) kill(m_pid, sig);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WaitForText(const std::string& path, const std::string& text, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        // The text is sought before the deadline is checked, so even a zero limit gets one look.
        if (ReadFile(path).find(text) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ServerPorts WaitForServerPorts(const std::string& output, std::chrono::milliseconds limit) {
    static const std::regex ports("ports http=([0-9]+) hall=([0-9]+)");
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        std::smatch m;
        const std::string text = ReadFile(output);
        if (std::regex_search(text, m, ports)) return ServerPorts{std::stoi(m[1]), std::stoi(m[2])};
        if (std::chrono::steady_clock::now() >= until) return ServerPorts{};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int WaitForHttpPort(const std::string& output, std::chrono::milliseconds limit) {
    return WaitForServerPorts(output, limit).http;
}

std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream in(ReadFile(log));
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"error\":") != std::string::npos) errors.push_back(line);
    }
    return errors;
}

std::string FirstErrorLine(const std::string& log) {
    const std::vector<std::string> errors = ErrorLines(log);
    return errors.empty() ? std::string() : errors.front();
}

// Searching backwards from position 0 can match there alone, which makes this a starts-with test.
bool IsPng(const std::string& path) { return ReadFile(path).rfind("\x89PNG", 0) == 0; }

void CopyBundleTables(const std::string& resources) {
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(ZORVAN_TEST_BUNDLE)) {
        if (entry.path().extension() == ".xml") {
            fs::copy_file(entry.path(), fs::path(resources) / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
}

} // namespace testsupport
