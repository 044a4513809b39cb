// SPDX-License-Identifier: GPL-3.0-or-later
// The platform check runs before the application object exists, and so do these tests: they
// have none. The displays they offer are real: a Wayland socket in a folder of their own,
// where a small server answers the round trip that every client makes first, and an Xvfb,
// which the check greets as every X client does; the ones that do not answer are names where
// nothing listens, or sockets that nobody ever takes a connection from. A display on another
// host is an Xvfb that listens on TCP, as a remote X server offers one, or a small X server
// on the loopback that lets in only the greeting with its cookie, as ssh's X forwarding does.
// The hostile starts of the program itself, displays that refuse it or never answer among
// them, are tests/desktop/hostile-starts.sh.
#include "platformcheck.h"
#include "platformplugins.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A socket that listens at an address, until the end of the test.
class ListeningSocket
{
public:
    bool listenAt(const std::string &path, bool abstract)
    {
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::size_t start = abstract ? 1 : 0;
        std::memcpy(address.sun_path + start, path.data(), path.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + start + path.size());
        return bind(m_socket, reinterpret_cast<const sockaddr *>(&address), length) == 0
            && listen(m_socket, 4) == 0;
    }
    ~ListeningSocket() { close(m_socket); }

private:
    int m_socket = -1;
};

// A server that takes the connections to its sockets, in a thread of its own until the end
// of the test, and answers each as it is told.
class Server
{
public:
    using Answer = std::function<void(int connection)>;
    explicit Server(Answer answer)
        : m_answer(std::move(answer))
    {
        if (pipe2(m_stop, O_CLOEXEC) != 0)
            m_stop[0] = m_stop[1] = -1;
    }
    // Takes a socket that listens; false where it does not.
    bool serve(int listening)
    {
        if (listening < 0)
            return false;
        m_listening.push_back(listening);
        return true;
    }
    void start()
    {
        m_thread = std::thread([this] { run(); });
    }
    ~Server()
    {
        if (m_thread.joinable()) {
            const char stop = 0;
            (void)!write(m_stop[1], &stop, 1);
            m_thread.join();
        }
        for (const int s : m_listening)
            close(s);
        close(m_stop[0]);
        close(m_stop[1]);
    }

    // Reads exactly `size` bytes, within a few seconds; false where the client does not send
    // them.
    static bool receive(int connection, void *into, std::size_t size)
    {
        return size == 0 || recv(connection, into, size, MSG_WAITALL) == ssize_t(size);
    }

private:
    void run()
    {
        std::vector<pollfd> waiting {{m_stop[0], POLLIN, 0}};
        for (const int s : m_listening)
            waiting.push_back({s, POLLIN, 0});
        while (poll(waiting.data(), waiting.size(), -1) > 0 && !waiting[0].revents) {
            for (std::size_t i = 1; i < waiting.size(); ++i) {
                if (!waiting[i].revents)
                    continue;
                const int connection = accept4(waiting[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0)
                    continue;
                const timeval patience {5, 0};
                setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
                m_answer(connection);
                close(connection);
            }
        }
    }

    Answer m_answer;
    std::vector<int> m_listening;
    int m_stop[2];
    std::thread m_thread;
};

// A socket that listens on a file in the file system; -1 where it cannot.
int listeningAt(const std::string &path)
{
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (bind(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && listen(s, 4) == 0)
        return s;
    close(s);
    return -1;
}

// A socket that listens on the loopback of IPv4 or of IPv6 at a port; -1 where it cannot.
int listeningOnLoopback(int family, int port)
{
    const int s = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage address {};
    if (family == AF_INET) {
        auto &v4 = reinterpret_cast<sockaddr_in &>(address);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(std::uint16_t(port));
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    } else {
        const int only = 1;
        setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
        auto &v6 = reinterpret_cast<sockaddr_in6 &>(address);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(std::uint16_t(port));
        v6.sin6_addr = in6addr_loopback;
    }
    const int reuse = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (bind(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && listen(s, 4) == 0)
        return s;
    close(s);
    return -1;
}

// A compositor as far as a client's first round trip goes: to wl_display.sync (object 1,
// request 0, its callback the new object 2) the callback's done event (object 2, event 0).
void answerTheFirstRoundTrip(int connection)
{
    std::uint32_t sync[3];
    if (Server::receive(connection, sync, sizeof sync) && sync[0] == 1 && sync[1] == (12u << 16)) {
        const std::uint32_t done[] = {sync[2], 12u << 16, 1};
        (void)!send(connection, done, sizeof done, MSG_NOSIGNAL);
    }
}

// Whether a TCP connection reaches this machine: not where it has no network, not even its
// loopback.
bool loopbackAnswers()
{
    const int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto *any = reinterpret_cast<sockaddr *>(&address);
    bool answers = bind(listening, any, length) == 0 && listen(listening, 1) == 0
        && getsockname(listening, any, &length) == 0;
    if (answers) {
        const int connecting = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        answers = connect(connecting, any, length) == 0;
        close(connecting);
    }
    close(listening);
    return answers;
}

// An Xvfb, taking connections over TCP as well, at port 6000 + its display number, where asked
// to, until it goes; start() gives its display as ":number".
class XServer
{
public:
    std::string start(bool overTcp = false)
    {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0)
            return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char *arguments[] = {
            "Xvfb",    "-displayfd", "3",          "-listen",  overTcp ? "tcp" : "unix",
            "-screen", "0",          "640x480x24", "-noreset", nullptr};
        const bool started =
            posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char **>(arguments), environ)
            == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        // Xvfb writes its display number once it listens, and nothing if it fails.
        std::string number;
        char c;
        while (started && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        return number.empty() ? std::string() : ":" + number;
    }
    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

// The variables the check reads, set for one case and put back afterwards.
class Environment
{
public:
    using Values = std::map<std::string, std::optional<std::string>>;
    explicit Environment(const Values &values)
    {
        for (const auto &[name, value] : values) {
            const char *old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            put(name, value);
        }
    }
    ~Environment()
    {
        for (const auto &[name, value] : m_saved)
            put(name, value);
    }

private:
    static void put(const std::string &name, const std::optional<std::string> &value)
    {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    Values m_saved;
};

class PlatformCheck : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid() && noPlugins.isValid() && xcbOnly.isValid());
        ASSERT_TRUE(wayland.serve(listeningAt(waylandSocket())));
        wayland.start();
        ASSERT_TRUE(silentWayland.listenAt(silentWaylandSocket(), false));
        ASSERT_EQ(mkfifo(fifo().c_str(), 0600), 0);
        std::ofstream(tooLarge(), std::ios::binary) << std::string((1 << 20) + 1, '\0');
        liveX = xServer.start();
        ASSERT_FALSE(liveX.empty()) << "Xvfb did not start";
        const QString xcb =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms/libqxcb.so");
        ASSERT_TRUE(QFile::link(xcb, xcbOnly.filePath(QStringLiteral("libqxcb.so"))));
    }

    std::string waylandSocket() const
    {
        return runtime.filePath(QStringLiteral("wayland-live")).toStdString();
    }
    std::string silentWaylandSocket() const
    {
        return runtime.filePath(QStringLiteral("wayland-silent")).toStdString();
    }
    // A pipe that nobody writes to, and an authority file too large to be one.
    std::string fifo() const { return runtime.filePath(QStringLiteral("fifo")).toStdString(); }
    std::string tooLarge() const { return runtime.filePath(QStringLiteral("large")).toStdString(); }

    // Everything unset but the given variables.
    Environment only(Environment::Values values) const
    {
        for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                 "XDG_SESSION_TYPE", "DISPLAY", "XDG_RUNTIME_DIR"})
            values.try_emplace(name, std::nullopt);
        return Environment(values);
    }

    QTemporaryDir runtime;
    QTemporaryDir noPlugins;
    QTemporaryDir xcbOnly;
    Server wayland {answerTheFirstRoundTrip};
    ListeningSocket silentWayland;
    XServer xServer;
    std::string liveX;
    const std::string deadX = ":3999";
};

struct Case
{
    const char *name;
    Environment::Values environment;
    const char *platform;
    const char *missing;
};

} // namespace

TEST_F(PlatformCheck, choosesAsQtDoesAndNamesWhatIsMissing)
{
    // $W is the live Wayland socket, $R the folder it is in, $X the live X display and $D an X
    // display that does not answer.
    const Case cases[] = {
        {"nothing set", {}, "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"an X session", {{"DISPLAY", "$X"}}, "xcb", ""},
        {"Wayland first where there are both",
         {{"WAYLAND_DISPLAY", "$W"}, {"DISPLAY", "$X"}},
         "wayland",
         ""},
        {"an X session type does not hold Qt back from Wayland",
         {{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "$W"}, {"DISPLAY", "$X"}},
         "wayland",
         ""},
        {"a name in the runtime folder",
         {{"WAYLAND_DISPLAY", "wayland-live"}, {"XDG_RUNTIME_DIR", "$R"}},
         "wayland",
         ""},
        {"a Wayland session type without a compositor falls back to X",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "$R"}, {"DISPLAY", "$X"}},
         "xcb",
         ""},
        {"a Wayland session type alone",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "$R"}},
         "",
         "the Wayland display \"wayland-0\" does not answer, and DISPLAY is not set"},
        {"a dead Wayland socket",
         {{"WAYLAND_DISPLAY", "$R/gone"}},
         "",
         "the Wayland display \"$R/gone\" does not answer, and DISPLAY is not set"},
        {"no runtime folder",
         {{"WAYLAND_DISPLAY", "wayland-live"}},
         "",
         "XDG_RUNTIME_DIR, the folder of the Wayland display \"wayland-live\", is not set, and "
         "DISPLAY is not set"},
        {"a dead X display", {{"DISPLAY", "$D"}}, "", "the X display $D does not answer"},
        {"a dead X display with its screen number",
         {{"DISPLAY", "$D.0"}},
         "",
         "the X display $D.0 does not answer"},
        {"the local X socket by its protocol", {{"DISPLAY", "unix$X.0"}}, "xcb", ""},
        {"a dead X display on another host",
         {{"DISPLAY", "127.0.0.1$D"}},
         "",
         "the X display 127.0.0.1$D does not answer"},
        {"an empty DISPLAY", {{"DISPLAY", ""}}, "", "DISPLAY is empty"},
        {"an empty WAYLAND_DISPLAY", {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", "$X"}}, "xcb", ""},
        {"a platform asked for", {{"QT_QPA_PLATFORM", "offscreen"}}, "offscreen", ""},
        {"a platform asked for with its arguments",
         {{"QT_QPA_PLATFORM", "offscreen:size=640x480"}},
         "offscreen:size=640x480",
         ""},
        {"the list asked for, in its order",
         {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"WAYLAND_DISPLAY", "$R/gone"}, {"DISPLAY", "$X"}},
         "xcb",
         ""},
        {"a platform Qt does not have",
         {{"QT_QPA_PLATFORM", "Bogus"}},
         "",
         "Qt's platform plugin \"bogus\" is not installed"},
        {"an authority file that never ends",
         {{"DISPLAY", "$X"}, {"XAUTHORITY", "/dev/zero"}},
         "",
         "the trainer would read the cookie of the X display $X from XAUTHORITY (/dev/zero), "
         "which is not a regular file of at most 1 MiB: unset XAUTHORITY, or set it to the file "
         "that xauth writes"},
        {"an authority file that is a pipe nobody writes to",
         {{"DISPLAY", "$X"}, {"XAUTHORITY", "$F"}},
         "",
         "the trainer would read the cookie of the X display $X from XAUTHORITY ($F), which is "
         "not a regular file of at most 1 MiB: unset XAUTHORITY, or set it to the file that "
         "xauth writes"},
        {"an authority file too large to be one",
         {{"DISPLAY", "$X"}, {"XAUTHORITY", "$L"}},
         "",
         "the trainer would read the cookie of the X display $X from XAUTHORITY ($L), which is "
         "not a regular file of at most 1 MiB: unset XAUTHORITY, or set it to the file that "
         "xauth writes"},
        {"the null device as the authority file, which holds no cookie",
         {{"DISPLAY", "$X"}, {"XAUTHORITY", "/dev/null"}},
         "xcb",
         ""},
        {"an authority file that does not exist",
         {{"DISPLAY", "$X"}, {"XAUTHORITY", "$R/none"}},
         "xcb",
         ""},
        {"an X authority file does not keep Qt from Wayland",
         {{"WAYLAND_DISPLAY", "$W"}, {"DISPLAY", "$X"}, {"XAUTHORITY", "/dev/zero"}},
         "wayland",
         ""},
    };
    const QStringList installed = platformPluginDirectories();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto fill = [this](std::string text) {
            for (const auto &[mark, value] :
                 {std::pair<std::string, std::string> {"$W", waylandSocket()},
                  {"$R", runtime.path().toStdString()},
                  {"$X", liveX},
                  {"$D", deadX},
                  {"$F", fifo()},
                  {"$L", tooLarge()}}) {
                for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
                    text.replace(at, mark.size(), value);
            }
            return text;
        };
        Environment::Values values;
        for (const auto &[name, value] : c.environment)
            values[name] = fill(*value);
        const Environment environment = only(values);
        const PlatformChoice choice = choosePlatform(platformCandidates(), installed);
        EXPECT_EQ(choice.platform.toStdString(), c.platform);
        EXPECT_EQ(choice.missing.toStdString(), fill(c.missing));
    }
}

// Over TCP, as ssh forwards a display from another host: by name or by address, with or
// without its screen number.
TEST_F(PlatformCheck, takesAnXDisplayOnAnotherHostThatAnswers)
{
    if (!loopbackAnswers())
        GTEST_SKIP() << "no network here: TCP does not reach even this machine";
    XServer server;
    const std::string display = server.start(true);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start on TCP";
    for (const std::string &remote : {"localhost" + display, "127.0.0.1" + display + ".0"}) {
        SCOPED_TRACE(remote);
        const Environment environment = only({{"DISPLAY", remote}});
        const PlatformChoice choice = choosePlatform(platformCandidates(), {xcbOnly.path()});
        EXPECT_EQ(choice.platform, "xcb");
        EXPECT_EQ(choice.missing, "");
    }
}

// As a stopped compositor's socket, or a hung one's: the connection is taken, and the round
// trip never comes back.
TEST_F(PlatformCheck, givesUpOnAWaylandDisplayThatNeverAnswersAfterFiveSeconds)
{
    const Environment environment =
        only({{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", silentWaylandSocket()}});
    const PlatformChoice choice = choosePlatform(platformCandidates(), platformPluginDirectories());
    EXPECT_EQ(choice.platform, "");
    EXPECT_EQ(choice.missing.toStdString(),
              "the Wayland display \"" + silentWaylandSocket()
                  + "\" does not answer within 5 seconds");
}

namespace {

// A cookie of sixteen random bytes, and as xauth writes it, in hexadecimal.
std::string randomCookie()
{
    std::random_device random;
    std::string cookie;
    for (int i = 0; i < 16; ++i)
        cookie += char(random() & 0xff);
    return cookie;
}

std::string hex(const std::string &bytes)
{
    std::string text;
    for (const char c : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", unsigned(static_cast<unsigned char>(c)));
        text += digits;
    }
    return text;
}

// An X server as far as its first answer goes: it lets in the greeting (byte order, version,
// then the lengths of the cookie's name and of the cookie, and each padded to four bytes)
// that offers its cookie, and refuses any other.
Server::Answer lettingInOnly(const std::string &cookie)
{
    return [cookie](int connection) {
        unsigned char greeting[12];
        if (!Server::receive(connection, greeting, sizeof greeting) || greeting[0] != 'l')
            return;
        const auto padded = [](int size) { return (std::size_t(size) + 3) / 4 * 4; };
        const int nameLength = greeting[6] | greeting[7] << 8;
        const int cookieLength = greeting[8] | greeting[9] << 8;
        std::string name(padded(nameLength), '\0');
        std::string offered(padded(cookieLength), '\0');
        if (!Server::receive(connection, name.data(), name.size())
            || !Server::receive(connection, offered.data(), offered.size()))
            return;
        const bool letIn = name.substr(0, std::size_t(nameLength)) == "MIT-MAGIC-COOKIE-1"
            && offered.substr(0, std::size_t(cookieLength)) == cookie;
        const unsigned char answer[8] = {letIn, 0, 11, 0, 0, 0, 0, 0};
        (void)!send(connection, answer, sizeof answer, MSG_NOSIGNAL);
    };
}

} // namespace

// ssh -X gives DISPLAY=localhost:10.0, a port on the loopback, and stores the cookie as xauth
// does for a display of this machine: under this machine's host name (the Local family),
// for display "10". libxcb looks for it there on a loopback connection, and so must the check.
TEST_F(PlatformCheck, findsTheCookieOfADisplayForwardedBySsh)
{
    if (!loopbackAnswers())
        GTEST_SKIP() << "no network here: TCP does not reach even this machine";
    const std::string cookie = randomCookie();
    Server server {lettingInOnly(cookie)};
    // The first display number free on the loopback, for IPv6 as well where it has one.
    int number = 100 + getpid() % 500;
    bool overIpv6 = false;
    for (;; ++number) {
        ASSERT_LT(number, 1000) << "no free port for the X server on the loopback";
        const int v4 = listeningOnLoopback(AF_INET, 6000 + number);
        if (v4 < 0)
            continue;
        const int v6 = listeningOnLoopback(AF_INET6, 6000 + number);
        if (v6 < 0 && errno == EADDRINUSE) {
            close(v4);
            continue;
        }
        server.serve(v4);
        overIpv6 = server.serve(v6);
        break;
    }
    server.start();
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const std::string display = QStringLiteral(":%1").arg(number).toStdString();
    const std::string forwarded = runtime.filePath(QStringLiteral("forwarded")).toStdString();
    const std::string other = runtime.filePath(QStringLiteral("other")).toStdString();
    // Another display's cookie comes first, as in a file that holds several.
    const auto add = [&](const std::string &file, int display, const std::string &cookie) {
        std::ofstream(file, std::ios::app).flush();
        const std::string command = "xauth -q -f '" + file + "' add '" + host
            + "/unix:" + std::to_string(display) + "' MIT-MAGIC-COOKIE-1 " + hex(cookie);
        return std::system(command.c_str()) == 0;
    };
    ASSERT_TRUE(add(forwarded, number + 1, randomCookie()) && add(forwarded, number, cookie));
    ASSERT_TRUE(add(other, number + 1, cookie));
    std::vector<std::string> displays {"localhost" + display + ".0", "127.0.0.1" + display};
    if (overIpv6)
        displays.push_back("[::1]" + display);
    for (const std::string &remote : displays) {
        SCOPED_TRACE(remote);
        {
            const Environment environment = only({{"DISPLAY", remote}, {"XAUTHORITY", forwarded}});
            const PlatformChoice choice = choosePlatform(platformCandidates(), {xcbOnly.path()});
            EXPECT_EQ(choice.platform, "xcb");
            EXPECT_EQ(choice.missing, "");
        }
        // Where the file holds no cookie for this display, the server refuses the program.
        const Environment environment = only({{"DISPLAY", remote}, {"XAUTHORITY", other}});
        EXPECT_EQ(choosePlatform(platformCandidates(), {xcbOnly.path()}).missing.toStdString(),
                  QStringLiteral("the X display %1 refuses the trainer; whether it lets a program "
                                 "in is up to its cookie in XAUTHORITY (%2) or to xhost")
                      .arg(QString::fromStdString(remote), QString::fromStdString(other))
                      .toStdString());
    }
}

TEST_F(PlatformCheck, looksForThePluginsWhereQtDoes)
{
    const std::string live = waylandSocket();
    {
        const Environment environment = only({{"WAYLAND_DISPLAY", live}});
        EXPECT_EQ(choosePlatform(platformCandidates(), {noPlugins.path()}).missing,
                  "Qt's platform plugin \"wayland\" is not installed (it comes in the package "
                  "qt6-wayland), and Qt's platform plugin \"xcb\" is not installed");
        // Without the Wayland plugin a desktop with both takes X, through XWayland.
        const Environment alsoX({{"DISPLAY", liveX}});
        EXPECT_EQ(choosePlatform(platformCandidates(), {xcbOnly.path()}).platform, "xcb");
    }
    {
        const Environment environment =
            only({{"WAYLAND_DISPLAY", live},
                  {"QT_QPA_PLATFORM_PLUGIN_PATH", xcbOnly.path().toStdString()},
                  {"QT_PLUGIN_PATH", noPlugins.path().toStdString() + ":/nowhere"}});
        const QStringList directories = platformPluginDirectories();
        EXPECT_EQ(directories.front(), xcbOnly.path());
        EXPECT_TRUE(directories.contains(noPlugins.path() + "/platforms"));
        EXPECT_EQ(directories.back(),
                  QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms"));
    }
}

TEST_F(PlatformCheck, tellsQtToSkipWhatCannotWorkAndLeavesItAloneOtherwise)
{
    {
        const Environment environment =
            only({{"WAYLAND_DISPLAY", runtime.filePath("gone").toStdString()}, {"DISPLAY", liveX}});
        ASSERT_TRUE(displayAvailable());
        EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb");
    }
    {
        const Environment environment =
            only({{"WAYLAND_DISPLAY", waylandSocket()}, {"DISPLAY", liveX}});
        ASSERT_TRUE(displayAvailable());
        EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);
    }
}

// The program itself, as a user starts it without a display: one line of its own and status
// 1, not the toolkit's abort.
TEST_F(PlatformCheck, theProgramWithoutADisplaySaysSoInOneLineAndEndsWithStatusOne)
{
    const Case cases[] = {
        {"nothing set", {}, "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a dead Wayland socket",
         {{"WAYLAND_DISPLAY", "wayland-gone"}},
         "",
         "the Wayland display \"wayland-gone\" does not answer, and DISPLAY is not set"},
        {"a dead X display", {{"DISPLAY", deadX}}, "", "the X display :3999 does not answer"},
    };
    const std::string program = LEARN_ENGLISH_PROGRAM;
    const QString output = runtime.filePath(QStringLiteral("stderr"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string command = "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u WAYLAND_SOCKET "
                              "-u XDG_SESSION_TYPE -u DISPLAY XDG_RUNTIME_DIR='"
            + runtime.path().toStdString() + "'";
        for (const auto &[name, value] : c.environment)
            command += " " + name + "='" + *value + "'";
        command += " '" + program + "' 2>'" + output.toStdString() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream said(output.toStdString());
        const std::string all((std::istreambuf_iterator<char>(said)), {});
        EXPECT_EQ(all,
                  std::string("learn-english: there is no display to show the trainer on: ")
                      + c.missing + ".\n");
    }
}
