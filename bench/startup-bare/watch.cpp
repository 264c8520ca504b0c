// The start-up benchmark's stopwatch. Starts a program and prints, in milliseconds from the
// exec, when a window of a given title and size became viewable on the X server (for a
// window manager, once it has framed and mapped it), the program's peak resident memory in
// kilobytes and its processor time ("cpu=<milliseconds>"), then each
// "startup-mark <microseconds> <label> [<processor microseconds>]" line the program printed on
// its standard error, as "<label>=<milliseconds>[/<processor milliseconds>]".
//   watch TITLE WIDTHxHEIGHT LOG PROGRAM [ARGUMENT...]      on the X server of DISPLAY
//   watch --mark LABEL LOG PROGRAM [ARGUMENT...]            without X: until the program
//                                                           prints that mark (Wayland)
// The program's standard error is kept in LOG. It is stopped (SIGTERM) 300 ms after its
// window showed, so that memory taken just after the first frame counts too.
// Watching waits on the server's events instead of polling it, so that it takes no processor
// time from the programs it measures.
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <tuple>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long MicrosecondsNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "watch: %s\n", why.c_str());
    std::exit(2);
}

class Server {
public:
    Server() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) Die("no X server");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        netName_ = Atom("_NET_WM_NAME");
        utf8_ = Atom("UTF8_STRING");
        Watch(root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        Sync();
    }
    ~Server() { xcb_disconnect(c_); }

    int Fd() const { return xcb_get_file_descriptor(c_); }
    xcb_window_t Root() const { return root_; }

    // Structure and property changes of a window: its own map, wherever it is reparented.
    void Watch(xcb_window_t w, uint32_t mask) {
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
    }

    std::vector<xcb_window_t> Children(xcb_window_t w) {
        std::vector<xcb_window_t> out;
        if (auto* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr)) {
            const xcb_window_t* kids = xcb_query_tree_children(r);
            out.assign(kids, kids + xcb_query_tree_children_length(r));
            std::free(r);
        }
        return out;
    }

    bool Mapped(xcb_window_t w) {
        auto* r = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        const bool mapped = r && r->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(r);
        return mapped;
    }

    std::optional<std::pair<int, int>> Size(xcb_window_t w) {
        auto* r = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        if (!r) return std::nullopt;
        std::pair<int, int> size{r->width, r->height};
        std::free(r);
        return size;
    }

    std::string Title(xcb_window_t w) {
        std::string title = Property(w, netName_, utf8_);
        return title.empty() ? Property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : title;
    }

    xcb_generic_event_t* Poll() { return xcb_poll_for_event(c_); }
    bool Broken() { return xcb_connection_has_error(c_) != 0; }
    void Flush() { xcb_flush(c_); }

private:
    xcb_atom_t Atom(const char* name) {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return atom;
    }

    std::string Property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
        auto* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, type, 0, 256), nullptr);
        std::string value;
        if (r) value.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return value;
    }

    void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_atom_t netName_ = 0, utf8_ = 0;
};

// Every window under the root, followed through creation, reparenting, mapping and resizing
// from the server's events alone: a window's state is asked for only once, as it is first
// seen, and a title only for a window of the size sought. Round trips to a server that the
// measured program is waiting on would slow both down.
class WindowWatch {
public:
    WindowWatch(Server& x, std::string title, int width, int height)
        : x_(x), title_(std::move(title)), width_(width), height_(height) {
        windows_[x.Root()] = {0, 0, 0, true, std::nullopt};
        for (xcb_window_t child : x_.Children(x.Root())) Follow(child, x.Root());
    }

    // True once the window sought is viewable.
    bool Handle(const xcb_generic_event_t* event) {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            Follow(e->window, e->parent);
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (windows_.count(e->window)) windows_[e->window].parent = e->parent;
            else Follow(e->window, e->parent);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            windows_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            return false;
        case XCB_MAP_NOTIFY:
            Set(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window, [](Window& w) { w.mapped = true; });
            break;
        case XCB_UNMAP_NOTIFY:
            Set(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window, [](Window& w) { w.mapped = false; });
            return false;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            Set(e->window, [e](Window& w) { w.width = e->width; w.height = e->height; });
            break;
        }
        case XCB_PROPERTY_NOTIFY:
            Set(reinterpret_cast<const xcb_property_notify_event_t*>(event)->window, [](Window& w) { w.title.reset(); });
            break;
        default:
            return false;
        }
        return Found();
    }

private:
    struct Window {
        xcb_window_t parent;
        int width, height;
        bool mapped;
        std::optional<std::string> title;
    };

    void Follow(xcb_window_t w, xcb_window_t parent) {
        if (windows_.count(w)) return;
        x_.Watch(w, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                        XCB_EVENT_MASK_PROPERTY_CHANGE);
        // What changed before the watch began: mapped, resized, given children.
        Window state{parent, 0, 0, x_.Mapped(w), std::nullopt};
        if (const auto size = x_.Size(w)) std::tie(state.width, state.height) = *size;
        windows_[w] = state;
        for (xcb_window_t child : x_.Children(w)) Follow(child, w);
    }

    template <typename Change> void Set(xcb_window_t w, Change change) {
        const auto it = windows_.find(w);
        if (it != windows_.end()) change(it->second);
    }

    bool Viewable(xcb_window_t w) const {
        for (int depth = 0; depth < 64; ++depth) {
            const auto it = windows_.find(w);
            if (it == windows_.end() || !it->second.mapped) return false;
            if (w == x_.Root()) return true;
            w = it->second.parent;
        }
        return false;
    }

    bool Found() {
        for (auto& [id, w] : windows_) {
            if (w.width != width_ || w.height != height_ || !Viewable(id)) continue;
            if (!w.title) w.title = x_.Title(id);
            if (*w.title == title_) return true;
        }
        return false;
    }

    Server& x_;
    std::string title_;
    int width_, height_;
    std::map<xcb_window_t, Window> windows_;
};

// The program's standard error: copied to the log, its marks kept with their times.
class ErrorReader {
public:
    ErrorReader(int fd, FILE* log) : fd_(fd), log_(log) {}
    int Fd() const { return fd_; }

    // False at the end of the stream.
    bool Read() {
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) return n < 0 && errno == EINTR;
        std::fwrite(buffer, 1, n, log_);
        pending_.append(buffer, n);
        for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
            long long at = 0, cpu = -1;
            char label[128];
            if (std::sscanf(pending_.substr(0, end).c_str(), "startup-mark %lld %127s %lld", &at, label, &cpu) >= 2)
                marks_.push_back({label, at, cpu});
        }
        return true;
    }

    struct Mark {
        std::string label;
        long long at, cpu;  // the monotonic clock and the program's processor time, -1 if not given
    };
    const std::vector<Mark>& Marks() const { return marks_; }

private:
    int fd_;
    FILE* log_;
    std::string pending_;
    std::vector<Mark> marks_;
};

pid_t Start(char** argv, int errorWrite) {
    const pid_t pid = fork();
    if (pid < 0) Die("fork");
    if (pid == 0) {
        dup2(errorWrite, STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        setenv("PIVRO_STARTUP_MARKS", "1", 1);
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    const bool byMark = argc > 1 && std::strcmp(argv[1], "--mark") == 0;
    if (argc < 5) Die("usage: watch TITLE WIDTHxHEIGHT LOG PROGRAM... | watch --mark LABEL LOG PROGRAM...");
    std::string title = argv[1], markLabel;
    int width = 0, height = 0;
    if (byMark) markLabel = argv[2];
    else if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2) Die("size not WIDTHxHEIGHT");
    FILE* log = std::fopen(argv[3], "w");
    if (!log) Die("cannot write the log");

    std::optional<Server> x;
    std::optional<WindowWatch> watch;
    if (!byMark) {
        x.emplace();
        watch.emplace(*x, title, width, height);
        x->Flush();
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) Die("pipe");
    signal(SIGPIPE, SIG_IGN);

    const long long start = MicrosecondsNow();
    const pid_t pid = Start(argv + 4, pipeFds[1]);
    close(pipeFds[1]);
    ErrorReader errors(pipeFds[0], log);

    const long long deadline = start + 20'000'000;
    long long shown = -1, stopAt = -1, killAt = -1;
    bool errorsOpen = true;
    int status = 0;
    rusage usage{};
    for (;;) {
        const long long now = MicrosecondsNow();
        if (shown < 0 && now > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            Die("no window within 20 s");
        }
        if (stopAt > 0 && now >= stopAt) {
            kill(pid, SIGTERM);
            killAt = now + 2'000'000;
            stopAt = 0;  // sent once
        }
        if (killAt > 0 && now >= killAt) kill(pid, SIGKILL);
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
        // A short timeout: the program's end and the time to stop it are not events here.
        pollfd fds[2] = {{errorsOpen ? errors.Fd() : -1, POLLIN, 0}, {x ? x->Fd() : -1, POLLIN, 0}};
        poll(fds, 2, 5);
        if (fds[0].revents & (POLLIN | POLLHUP)) errorsOpen = errors.Read();
        if (x && shown < 0) {
            while (xcb_generic_event_t* event = x->Poll()) {
                const bool found = watch->Handle(event);
                std::free(event);
                if (found) {
                    shown = MicrosecondsNow();
                    break;
                }
            }
            x->Flush();
            if (x->Broken()) Die("lost the X server");
        }
        if (byMark && shown < 0)
            for (const auto& mark : errors.Marks())
                if (mark.label == markLabel) shown = mark.at;
        if (shown >= 0 && stopAt < 0) stopAt = MicrosecondsNow() + 300'000;
    }
    while (errorsOpen && errors.Read()) {}
    if (shown < 0) Die("the program ended before its window showed");
    const auto ms = [](long long microseconds) { return static_cast<double>(microseconds) / 1000.0; };
    const auto cpu = [](const timeval& t) { return t.tv_sec * 1'000'000LL + t.tv_usec; };
    std::printf("%.1f %ld cpu=%.1f", ms(shown - start), usage.ru_maxrss, ms(cpu(usage.ru_utime) + cpu(usage.ru_stime)));
    for (const auto& mark : errors.Marks()) {
        std::printf(" %s=%.1f", mark.label.c_str(), ms(mark.at - start));
        if (mark.cpu >= 0) std::printf("/%.1f", ms(mark.cpu));
    }
    std::printf("\n");
    return 0;
}
