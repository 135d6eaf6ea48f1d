#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::testing
{
/** A small HTTP server for tests, on 127.0.0.1 at a free port. It answers the connections it
    accepts in order from a script of replies, one reply per connection, and closes any
    connection beyond the script at once. It stops by itself once its lifetime has passed, and
    never listens on any other address. */
class LoopbackHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        std::string body;

        /** How long to wait after the request before answering. */
        int stallMs = 0;

        /** How long to stop halfway through the body. */
        int midBodyStallMs = 0;

        /** False: take the request and never answer; the connection stays open until the
            client gives up or the server stops. */
        bool answers = true;
    };

    struct Request
    {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
    };

    explicit LoopbackHttpServer (std::vector<Reply> script, int lifetimeMs = 30000);
    ~LoopbackHttpServer();

    /** "http://127.0.0.1:<port>" followed by the folder. */
    juce::String getAddress (const juce::String& folder = "/notices/") const;

    std::vector<Request> getRequests() const;

    /** Waits until this many replies have been sent (or given up on because the client had gone). */
    bool waitForReplies (int count, int timeoutMs) const;

    /** Closes the listener and every open connection and waits for the server's thread. */
    void stop();

    /** An address where nothing listens. */
    static juce::String closedAddress() { return "http://127.0.0.1:9/notices/"; }

private:
    void serve();
    void handle (int connection, const Reply& reply);
    bool readRequest (int connection, Request& request);
    bool sleepUnlessStopped (int milliseconds);
    bool sendAll (int connection, const std::string& bytes);

    std::vector<Reply> script;
    juce::uint32 deadline;
    int listener = -1;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable repliesChanged;
    std::vector<Request> requests;
    int numReplies = 0;

    std::atomic<bool> stopping { false };
    std::thread thread;
};
} // namespace quorvel::testing
