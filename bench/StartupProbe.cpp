// Starts one program on the X display and measures its start-up from outside,
// the way a player sees it:
//
//   velmo_startup_probe [--settle MS] [--idle MS] [--open "KEYS"]... -- PROGRAM [ARGUMENT]...
//
// Prints one line of key=value pairs:
//   window_ms   exec to the first map of the program's main window, taken from
//               the server's MapNotify event
//   cpu_ms      the CPU time of all the program's threads at that moment
//   hwm_kib     the peak resident set (VmHWM) once the window has settled
//   idle_cpu_ms the CPU time the program used while it sat idle after that
//   open_ms     for each --open, from the last of its keys to the map of the
//               window it opens, e.g. --open "alt+h h" for a menu command
// Between two keys of one --open the probe waits for the window the first
// one maps (a menu) before it sends the next.
//
// It only watches: the program runs on its own, with the probe's environment,
// and is ended with SIGTERM once measured. The display should have no window
// manager, so that windows map at once and stay children of the root.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto MapTimeout = std::chrono::seconds(30);

struct Options
{
    int settleMs{500};
    int idleMs{1000};
    std::vector<std::string> opens;
    std::vector<char*> command;  // null-terminated for execvp
};

[[noreturn]] void fail(const std::string& message)
{
    throw std::runtime_error(message);
}

Options readOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            fail("missing value after " + option);
        const char* value = argv[++i];
        if (option == "--settle")
            options.settleMs = std::atoi(value);
        else if (option == "--idle")
            options.idleMs = std::atoi(value);
        else if (option == "--open")
            options.opens.emplace_back(value);
        else
            fail("unknown option " + option);
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        fail("usage: velmo_startup_probe [--settle MS] [--idle MS] [--open \"KEYS\"]... -- PROGRAM [ARGUMENT]...");
    options.command.push_back(nullptr);
    return options;
}

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The program under test: started at construction, ended at destruction.
class Child
{
public:
    explicit Child(std::vector<char*>& command)
    {
        m_pid = fork();
        if (m_pid < 0)
            fail("fork failed");
        if (m_pid == 0) {
            execvp(command.front(), command.data());
            std::perror(command.front());
            _exit(127);
        }
        if (clock_getcpuclockid(m_pid, &m_cpuClock) != 0)
            fail("no CPU clock for the program");
    }

    ~Child()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }

    // Whether the program has ended by itself.
    bool ended() const { return waitpid(m_pid, nullptr, WNOHANG) == m_pid; }

    Milliseconds cpuTime() const
    {
        timespec spent{};
        if (clock_gettime(m_cpuClock, &spent) != 0)
            fail("the program's CPU clock cannot be read");
        return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
    }

    long peakResidentKib() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stol(line.substr(6));
        }
        fail("no VmHWM for the program");
    }

private:
    pid_t m_pid{};
    clockid_t m_cpuClock{};
};

class Watcher
{
public:
    Watcher()
        : m_display{XOpenDisplay(nullptr)}
    {
        if (!m_display)
            fail("cannot open the display");
        m_root = DefaultRootWindow(m_display.get());
        m_pidAtom = XInternAtom(m_display.get(), "_NET_WM_PID", False);
        // Top-level windows report their maps to the root's substructure.
        XSelectInput(m_display.get(), m_root, SubstructureNotifyMask);
        XSync(m_display.get(), False);
    }

    // Waits for the next window of pid to be mapped, a managed one (not a
    // menu or other override-redirect popup) unless any is asked for.
    // Returns the window and the moment its map arrived.
    std::pair<Window, Clock::time_point> nextMap(const Child& child, bool managedOnly)
    {
        const Clock::time_point deadline = Clock::now() + MapTimeout;
        while (Clock::now() < deadline) {
            while (XPending(m_display.get()) > 0) {
                XEvent event;
                XNextEvent(m_display.get(), &event);
                const Clock::time_point arrived = Clock::now();
                if (event.type != MapNotify || event.xmap.event != m_root)
                    continue;
                if (managedOnly && event.xmap.override_redirect)
                    continue;
                if (event.xmap.override_redirect || windowPid(event.xmap.window) == child.pid())
                    return {event.xmap.window, arrived};
            }
            if (child.ended())
                fail("the program ended before its window was mapped");
            pollfd connection{ConnectionNumber(m_display.get()), POLLIN, 0};
            poll(&connection, 1, 100);
        }
        fail("no window was mapped in time");
    }

    // Lets the program work for a while, handling what the server sends.
    void pause(int ms)
    {
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            while (XPending(m_display.get()) > 0) {
                XEvent event;
                XNextEvent(m_display.get(), &event);
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            pollfd connection{ConnectionNumber(m_display.get()), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        }
    }

    // Gives the window the keyboard, as a window manager would.
    void focus(Window window)
    {
        XSetInputFocus(m_display.get(), window, RevertToPointerRoot, CurrentTime);
        XSync(m_display.get(), False);
    }

    // Presses and releases one chord such as "alt+h" or "h".
    void sendChord(const std::string& chord)
    {
        std::vector<KeyCode> keys;
        std::istringstream parts(chord);
        for (std::string part; std::getline(parts, part, '+');)
            keys.push_back(keyCode(part));
        for (const KeyCode key : keys)
            XTestFakeKeyEvent(m_display.get(), key, True, CurrentTime);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            XTestFakeKeyEvent(m_display.get(), *key, False, CurrentTime);
        XFlush(m_display.get());
    }

private:
    KeyCode keyCode(const std::string& name) const
    {
        const std::string keysymName = name == "alt" ? "Alt_L" : name == "ctrl" ? "Control_L"
                                     : name == "shift" ? "Shift_L" : name;
        const KeySym keysym = XStringToKeysym(keysymName.c_str());
        const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(m_display.get(), keysym);
        if (code == 0)
            fail("no key " + name);
        return code;
    }

    std::optional<pid_t> windowPid(Window window) const
    {
        Atom type{};
        int format{};
        unsigned long count{};
        unsigned long after{};
        unsigned char* data{};
        const int status = XGetWindowProperty(m_display.get(), window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                              &format, &count, &after, &data);
        std::optional<pid_t> pid;
        if (status == Success && data && format == 32 && count == 1)
            pid = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    std::unique_ptr<Display, DisplayCloser> m_display;
    Window m_root{};
    Atom m_pidAtom{};
};

std::vector<std::string> chordsOf(const std::string& keys)
{
    std::vector<std::string> chords;
    std::istringstream words(keys);
    for (std::string chord; words >> chord;)
        chords.push_back(chord);
    if (chords.empty())
        fail("--open needs keys");
    return chords;
}

// Sends the keys of one --open and returns how long the window took to map
// after the last of them.
Milliseconds timeOpening(Watcher& watcher, const Child& child, const std::string& keys)
{
    const std::vector<std::string> chords = chordsOf(keys);
    for (std::size_t i = 0; i + 1 < chords.size(); ++i) {
        watcher.sendChord(chords[i]);
        watcher.nextMap(child, false);
    }
    const Clock::time_point sent = Clock::now();
    watcher.sendChord(chords.back());
    return watcher.nextMap(child, true).second - sent;
}

int probe(Options& options)
{
    Watcher watcher;
    const Clock::time_point started = Clock::now();
    Child child(options.command);
    const auto [window, mapped] = watcher.nextMap(child, true);
    const Milliseconds cpuToWindow = child.cpuTime();

    watcher.pause(options.settleMs);
    const long peakKib = child.peakResidentKib();
    const Milliseconds cpuSettled = child.cpuTime();
    watcher.pause(options.idleMs);
    const Milliseconds idleCpu = child.cpuTime() - cpuSettled;

    std::printf("window_ms=%.2f cpu_ms=%.2f hwm_kib=%ld idle_cpu_ms=%.2f", Milliseconds(mapped - started).count(),
                cpuToWindow.count(), peakKib, idleCpu.count());
    for (const std::string& keys : options.opens) {
        watcher.focus(window);
        watcher.pause(options.settleMs);
        std::printf(" open_ms=%.2f", timeOpening(watcher, child, keys).count());
        watcher.pause(options.settleMs);
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        Options options = readOptions(argc, argv);
        return probe(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmo_startup_probe: %s\n", error.what());
        return 1;
    }
}
