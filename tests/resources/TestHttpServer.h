#pragma once
// A small HTTP/1.1 file server for the content tests: binds 127.0.0.1 on an
// ephemeral port, serves the files below a folder for GET (query ignored),
// hands POST bodies to a handler, and can misbehave on purpose for paths that
// contain a given fragment.

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

class TestHttpServer {
public:
    enum class Behaviour {
        Serve,     // 200 with the file, 404 when it is missing
        NotFound,  // 404
        Slow,      // headers, then one byte every 100 ms
        Stall,     // reads the request and answers nothing
        Drop,      // headers and half the body, then closes
        Close,     // closes right after reading the request
        Garbage,   // answers bytes that are not HTTP, then closes
    };

    // Answers a POST: status and body from the path and the request body.
    struct PostAnswer {
        int status = 200;
        std::string body;
    };
    using PostHandler = std::function<PostAnswer(const std::string& path, const std::string& body)>;

    explicit TestHttpServer(std::string root);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // False when the socket cannot be set up. Port 0 picks a free one; a
    // given port lets a stopped server come back where clients expect it.
    bool Start(int port = 0);
    // Closes the socket, wakes every connection and joins the threads.
    void Stop();

    int Port() const { return mPort; }
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;

    // Requests whose path contains `fragment` get `behaviour`; the first match
    // in the order set wins. Serve for everything else.
    void SetBehaviour(const std::string& fragment, Behaviour behaviour);
    void ClearBehaviours();
    // Without a handler a POST gets 404.
    void SetPostHandler(PostHandler handler);

    // Decoded request paths (without the query), in arrival order.
    std::vector<std::string> Requests() const;
    std::vector<std::string> RequestTargets() const;  // raw, with the query
    int RequestCount() const;
    // Bodies of the POSTs read in full, in arrival order.
    std::vector<std::string> PostBodies() const;

    // A port on 127.0.0.1 where nothing listens (bound once, then closed).
    static int UnusedPort();

private:
    void AcceptLoop();
    void Handle(int fd);
    void HandlePost(int fd, const std::string& request, const std::string& path, Behaviour behaviour);
    Behaviour BehaviourFor(const std::string& path) const;
    bool Wait(int fd, bool forWrite, int timeoutMs) const;
    bool SendAll(int fd, const std::string& data) const;

    std::string mRoot;
    int mListenFd = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mAcceptThread;
    mutable std::mutex mMutex;
    std::vector<std::thread> mConnections;
    std::vector<std::pair<std::string, Behaviour>> mBehaviours;
    std::vector<std::string> mRequests;
    std::vector<std::string> mTargets;
    std::vector<std::string> mPostBodies;
    PostHandler mPostHandler;
};

}  // namespace testnet
