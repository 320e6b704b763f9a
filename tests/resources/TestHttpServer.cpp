/*
 * Runs a small HTTP server on loopback, with one accept thread and one thread per connection.
 * Start binds the socket and spawns the accept loop, which gives each accepted socket to Handle;
 * that reads the header, records the request, picks a behaviour by path and answers from a file or
 * passes the connection on to HandlePost. Socket waits are cut into 50 ms polls that watch mStop,
 * so Stop can join the threads. The request logs, behaviours, POST handler and thread list are
 * shared under mMutex, which is released before any answer is sent.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testnet {

namespace {

// Checked before each read, so a header can reach 16384 + 2048 bytes, one chunk over, before the
// connection is dropped without an answer.
constexpr std::size_t kMaxRequestBytes = 16 * 1024;
constexpr int kSlowBytesMax = 600;  // 60 s of trickling at most

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns %XX into one byte: "%41" gives 4 * 16 + 1 = 65, 'A'. Incomplete or non-hex sequences such
// as "%4" or "%zz" are copied unchanged, and '+' stays '+'.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

constexpr std::size_t kMaxPostBytes = 4 * 1024 * 1024;

// Builds the header only. The length is a separate argument so that Drop and Slow can announce
// more than they send. Codes below 500 other than 200 and 404 get the text "Bad Request".
std::string Status(int code, std::size_t length) {
    const char* reason = code == 200 ? "OK" : code == 404 ? "Not Found" : code >= 500 ? "Server Error" : "Bad Request";
    std::ostringstream out;
    out << "HTTP/1.1 " << code << ' ' << reason << "\r\nContent-Length: " << length
        << "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    return out.str();
}

}  // namespace

TestHttpServer::TestHttpServer(std::string root) : mRoot(std::move(root)) {}

TestHttpServer::~TestHttpServer() { Stop(); }

bool TestHttpServer::Start(int port) {
    mListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mListenFd < 0) return false;
    // SO_REUSEADDR lets a restarted server bind its old port while earlier connections still
    // linger in TIME_WAIT.
    int yes = 1;
    ::setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t len = sizeof addr;
    // getsockname overwrites addr with the bound address, which is how the port chosen for port 0
    // becomes known.
    if (::bind(mListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(mListenFd, 16) != 0 ||
        ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(mListenFd);
        mListenFd = -1;
        return false;
    }
    mPort = ntohs(addr.sin_port);
    // Must be cleared before the thread starts: after an earlier Stop it is still true and the
    // accept loop would end at once.
    mStop = false;
    mAcceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

// The accept thread is joined first; after that nothing adds to mConnections, so the swap takes
// all of them. A second call finds nothing left to join or close, which lets the destructor call
// it again.
void TestHttpServer::Stop() {
    mStop = true;
    if (mAcceptThread.joinable()) mAcceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        connections.swap(mConnections);
    }
    // Joined without the lock, because a connection thread may itself be waiting for mMutex.
    for (auto& t : connections) t.join();
    if (mListenFd >= 0) {
        ::close(mListenFd);
        mListenFd = -1;
    }
}

std::string TestHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }

// Entries are appended, not replaced: a second one for the same fragment has no effect until
// ClearBehaviours. An empty fragment matches any path.
void TestHttpServer::SetBehaviour(const std::string& fragment, Behaviour behaviour) {
    std::lock_guard<std::mutex> lock(mMutex);
    mBehaviours.emplace_back(fragment, behaviour);
}

void TestHttpServer::ClearBehaviours() {
    std::lock_guard<std::mutex> lock(mMutex);
    mBehaviours.clear();
}

std::vector<std::string> TestHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

std::vector<std::string> TestHttpServer::RequestTargets() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mTargets;
}

void TestHttpServer::SetPostHandler(PostHandler handler) {
    std::lock_guard<std::mutex> lock(mMutex);
    mPostHandler = std::move(handler);
}

std::vector<std::string> TestHttpServer::PostBodies() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPostBodies;
}

int TestHttpServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mRequests.size());
}

// Port 0 makes the kernel choose. The number is not reserved once the socket is closed. 9 is the
// fallback when a call fails.
int TestHttpServer::UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 9;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 9;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

TestHttpServer::Behaviour TestHttpServer::BehaviourFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& [fragment, behaviour] : mBehaviours)
        if (path.find(fragment) != std::string::npos) return behaviour;
    return Behaviour::Serve;
}

// False means timeout, poll error or stop; 5000 ms is at most 100 polls. A hang-up also counts as
// ready, so the recv or send that follows is what reports it.
bool TestHttpServer::Wait(int fd, bool forWrite, int timeoutMs) const {
    // Wakes every 50 ms to notice Stop.
    for (int waited = 0; waited < timeoutMs && !mStop; waited += 50) {
        pollfd p{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
        const int rc = ::poll(&p, 1, 50);
        if (rc > 0) return true;
        if (rc < 0) return false;
    }
    return false;
}

// send may take only part of the data, so the offset moves on by what was taken. The 5 s limit
// applies to each wait, not to the whole transfer. MSG_NOSIGNAL gives an error instead of a
// SIGPIPE that would end the test process.
bool TestHttpServer::SendAll(int fd, const std::string& data) const {
    std::size_t sent = 0;
    while (sent < data.size()) {
        if (!Wait(fd, true, 5000)) return false;
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void TestHttpServer::AcceptLoop() {
    while (!mStop) {
        pollfd p{mListenFd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mMutex);
        // The lambda owns fd, so Handle can return from any point and the socket is still closed
        // once. Finished threads stay in the list until Stop joins them.
        mConnections.emplace_back([this, fd] {
            Handle(fd);
            ::close(fd);
        });
    }
}

void TestHttpServer::Handle(int fd) {
    std::string request;
    char chunk[2048];
    // The header may come in pieces, and the first bytes of a POST body may come with it; they
    // stay in request for HandlePost.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (request.size() > kMaxRequestBytes || !Wait(fd, false, 5000)) return;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return;
        request.append(chunk, static_cast<std::size_t>(n));
    }
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    // Cut at '?' before decoding, so an encoded %3F stays in the path: "/a%20b?x=1" gives "/a b".
    const std::string rawPath = target.substr(0, target.find('?'));
    const std::string path = Decode(rawPath);
    {
        // Recorded before the checks below, so rejected requests count too.
        std::lock_guard<std::mutex> lock(mMutex);
        mRequests.push_back(path);
        mTargets.push_back(target);
    }
    const bool post = method == "POST";
    // Tested on the decoded path, so "%2e%2e" is rejected like "..", and so is a name such as
    // "a..b".
    if ((method != "GET" && !post) || path.empty() || path.front() != '/' || path.find("..") != std::string::npos) {
        SendAll(fd, Status(400, 0));
        return;
    }

    const Behaviour behaviour = BehaviourFor(path);
    if (behaviour == Behaviour::Close) return;
    if (behaviour == Behaviour::Garbage) {
        SendAll(fd, std::string("\x01\x02 this is not HTTP \xff\xfe\r\n\r\n"));
        return;
    }
    // Stall treats POST and GET alike, so it falls through to the branch below.
    if (post && behaviour != Behaviour::Stall) {
        HandlePost(fd, request, path, behaviour);
        return;
    }
    if (behaviour == Behaviour::Stall) {
        // Input is read and dropped, and each chunk starts the 60 s wait anew.
        while (Wait(fd, false, 60'000)) {
            if (::recv(fd, chunk, sizeof chunk, 0) <= 0) return;  // the client gave up
        }
        return;
    }
    std::ifstream in(mRoot + path, std::ios::binary);
    if (behaviour == Behaviour::NotFound || !in) {
        const std::string body = "not here";
        SendAll(fd, Status(404, body.size()) + body);
        return;
    }
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // For a 10-byte file the header announces 10 bytes and 5 follow, so the client sees a transfer
    // cut short.
    if (behaviour == Behaviour::Drop) {
        SendAll(fd, Status(200, body.size()) + body.substr(0, body.size() / 2));
        return;
    }
    if (behaviour == Behaviour::Slow) {
        if (!SendAll(fd, Status(200, body.size()))) return;
        // The two 50 ms sleeps make 100 ms per byte with a look at mStop between them. A body over
        // 600 bytes ends there, short of its announced length.
        for (std::size_t i = 0; i < body.size() && i < kSlowBytesMax && !mStop; ++i) {
            if (!SendAll(fd, body.substr(i, 1))) return;
            for (int t = 0; t < 2 && !mStop; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return;
    }
    SendAll(fd, Status(200, body.size()) + body);
}

void TestHttpServer::HandlePost(int fd, const std::string& request, const std::string& path, Behaviour behaviour) {
    // Handle calls this only after it has seen the blank line, so find succeeds.
    const std::size_t headerEnd = request.find("\r\n\r\n") + 4;
    std::string headers = request.substr(0, headerEnd);
    // Header names are case-insensitive. Only this copy is lowered; the body is cut from request
    // and keeps its bytes.
    for (auto& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading CRLF ties the match to the start of a line, and 17 is the length of the searched
    // text. Without the header the body counts as empty.
    const std::size_t at = headers.find("\r\ncontent-length:");
    const std::size_t length = at == std::string::npos ? 0 : std::strtoull(headers.c_str() + at + 17, nullptr, 10);
    if (length > kMaxPostBytes) {
        SendAll(fd, Status(400, 0));
        return;
    }
    std::string body = request.substr(headerEnd);
    char chunk[4096];
    while (body.size() < length) {
        if (!Wait(fd, false, 5000)) return;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return;
        body.append(chunk, static_cast<std::size_t>(n));
    }
    // Drops bytes received past Content-Length.
    body.resize(length);
    PostHandler handler;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mPostBodies.push_back(body);
        // Copied so that the handler runs without the lock and may call the server's own methods.
        // It runs on the connection's thread, so two POSTs can be in it at once.
        handler = mPostHandler;
    }
    PostAnswer answer = handler ? handler(path, body) : PostAnswer{404, "no handler"};
    // Replaced only after the handler has run, so its side effects happen for NotFound as well.
    if (behaviour == Behaviour::NotFound) answer = {404, "not here"};
    if (behaviour == Behaviour::Drop) {
        SendAll(fd, Status(answer.status, answer.body.size()) + answer.body.substr(0, answer.body.size() / 2));
        return;
    }
    if (behaviour == Behaviour::Slow) {
        if (!SendAll(fd, Status(answer.status, answer.body.size()))) return;
        for (std::size_t i = 0; i < answer.body.size() && i < kSlowBytesMax && !mStop; ++i) {
            if (!SendAll(fd, answer.body.substr(i, 1))) return;
            for (int t = 0; t < 2 && !mStop; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return;
    }
    SendAll(fd, Status(answer.status, answer.body.size()) + answer.body);
}

}  // namespace testnet
