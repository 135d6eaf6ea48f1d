/*
 * Runs a scripted HTTP server on one background thread. The constructor opens the listener and
 * starts serve, which accepts connections in turn and gives each the next reply through handle;
 * handle reads the request, records it, then answers with any scripted delays. The recorded
 * requests and the reply count are shared with the test's thread under the mutex. Waits are cut
 * into short steps so that the stop flag and the deadline are noticed, and the server's thread
 * closes the listener itself when its loop ends.
 */
#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

// Plain sockets rather than juce::StreamingSocket: a reply to a client that has gone must not
// raise SIGPIPE (MSG_NOSIGNAL), and every wait has to notice the stop request.
namespace quorvel::testing
{
namespace
{
constexpr int pollStepMs = 20;
constexpr size_t maxRequestBytes = 64 * 1024;

// A hang-up or an error also counts as readable, so the accept or recv that follows gets to see
// it. A timeout or a failed poll gives false, and the callers' loops try again.
bool waitReadable (int socket, int timeoutMs)
{
    pollfd entry { socket, POLLIN, 0 };
    return ::poll (&entry, 1, timeoutMs) > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// Header names are case-insensitive in HTTP, so they are stored in one form for lookup. The
// unsigned char matters: std::tolower is undefined for negative values.
std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return text;
}

const char* reasonPhrase (int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer (std::vector<Reply> scriptToUse, int lifetimeMs)
    : script (std::move (scriptToUse)),
      deadline (juce::Time::getMillisecondCounter() + (juce::uint32) lifetimeMs)
{
    listener = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    address.sin_port = 0; // any free port
    socklen_t length = sizeof (address);

    // Binding to port 0 lets the system choose, and getsockname then reads back the chosen port.
    // On failure no thread is started, so stop has nothing to join.
    if (listener < 0 || ::bind (listener, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::listen (listener, 16) != 0
        || ::getsockname (listener, reinterpret_cast<sockaddr*> (&address), &length) != 0)
    {
        ADD_FAILURE() << "no loopback listener";

        if (listener >= 0)
            ::close (listener);

        listener = -1;
        return;
    }

    port = ntohs (address.sin_port);
    // Started last, because serve reads the listener and the deadline as soon as it runs.
    thread = std::thread ([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
}

// Can be called again, as the destructor does after an explicit stop: once joined, the thread is
// no longer joinable.
void LoopbackHttpServer::stop()
{
    stopping = true;

    if (thread.joinable())
        thread.join();
}

juce::String LoopbackHttpServer::getAddress (const juce::String& folder) const
{
    return "http://127.0.0.1:" + juce::String (port) + folder;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::getRequests() const
{
    // The copy is made under the lock, so the caller can read it while the server goes on adding
    // requests.
    const std::lock_guard<std::mutex> lock (mutex);
    return requests;
}

bool LoopbackHttpServer::waitForReplies (int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock (mutex);
    // The count runs from the server's start, so replies already finished satisfy the wait at
    // once. False means the timeout passed first.
    return repliesChanged.wait_for (lock, std::chrono::milliseconds (timeoutMs), [&] { return numReplies >= count; });
}

// True means the full time went by, false that the server is stopping or past its deadline. With 0
// it returns true at once without looking at either.
bool LoopbackHttpServer::sleepUnlessStopped (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
    {
        if (stopping || juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::Thread::sleep (juce::jmin (pollStepMs, milliseconds));
    }

    return true;
}

// A connection uses up its script entry when it is accepted, even if its request then cannot be
// read.
void LoopbackHttpServer::serve()
{
    size_t next = 0;

    while (! stopping && juce::Time::getMillisecondCounter() < deadline)
    {
        if (! waitReadable (listener, pollStepMs))
            continue;

        const auto connection = ::accept4 (listener, nullptr, nullptr, SOCK_CLOEXEC);

        if (connection < 0)
            continue;

        // Connections are served one after another: the tests make one request at a time.
        if (next < script.size())
            handle (connection, script[next++]);

        ::close (connection);
    }

    // From now on connections are refused.
    ::close (listener);
}

void LoopbackHttpServer::handle (int connection, const Reply& reply)
{
    Request request;

    // An unreadable request is neither recorded nor counted as a reply.
    if (! readRequest (connection, request))
        return;

    {
        // Recorded before any stall, so a test can see the request while its answer is still held
        // back. The lock is not kept during the stalls, which would block getRequests.
        const std::lock_guard<std::mutex> lock (mutex);
        requests.push_back (request);
    }

    if (! reply.answers)
    {
        // Hold the connection until the client closes it or the server stops.
        char byte;
        // Looks every 20 ms. A recv of 0 means the client closed its side; a further byte is
        // dropped and the wait goes on.
        while (sleepUnlessStopped (pollStepMs))
            if (waitReadable (connection, 0) && ::recv (connection, &byte, 1, MSG_DONTWAIT) == 0)
                break;
    }
    else if (sleepUnlessStopped (reply.stallMs))
    {
        // Content-Length names the whole body although only half follows at first, so the client
        // knows that more is due during the pause.
        const auto head = "HTTP/1.1 " + std::to_string (reply.status) + " " + reasonPhrase (reply.status)
                          + "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string (reply.body.size())
                          + "\r\nConnection: close\r\n\r\n";
        // A body of 5 bytes goes out as 2 and then 3.
        const auto half = reply.body.size() / 2;

        if (sendAll (connection, head + reply.body.substr (0, half)) && sleepUnlessStopped (reply.midBodyStallMs))
            sendAll (connection, reply.body.substr (half));
    }

    // Counted also when a send failed or a wait was cut short, so that waitForReplies does not
    // hang on a client that has gone.
    const std::lock_guard<std::mutex> lock (mutex);
    ++numReplies;
    repliesChanged.notify_all();
}

// send may take only part of the bytes, so the loop goes on from where the last call ended.
bool LoopbackHttpServer::sendAll (int connection, const std::string& bytes)
{
    for (size_t sent = 0; sent < bytes.size();)
    {
        const auto n = ::send (connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);

        if (n <= 0)
            return false;

        sent += (size_t) n;
    }

    return true;
}

bool LoopbackHttpServer::readRequest (int connection, Request& request)
{
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;

    for (;;)
    {
        // The 4 is the blank line's "\r\n\r\n". With headerEnd at 100 and a length of 20, the
        // request is complete at 124 bytes; without a Content-Length it ends at the blank line.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
            break;

        if (stopping || juce::Time::getMillisecondCounter() > deadline || data.size() > maxRequestBytes)
            return false;

        if (! waitReadable (connection, pollStepMs))
            continue;

        char buffer[4096];
        const auto n = ::recv (connection, buffer, sizeof (buffer), 0);

        if (n <= 0)
            return false;

        data.append (buffer, (size_t) n);

        // Searches all the data so far, not just the new bytes, so a blank line split between two
        // reads is still found. The headers are parsed once, when it first appears.
        if (headerEnd == std::string::npos && (headerEnd = data.find ("\r\n\r\n")) != std::string::npos)
        {
            const auto head = data.substr (0, headerEnd);
            auto lineStart = head.find ("\r\n");
            const auto requestLine = head.substr (0, lineStart);
            // In "POST /notices/ HTTP/1.1" the spaces are at 4 and 14, so the path is the 9
            // characters from 5.
            const auto firstSpace = requestLine.find (' ');
            const auto secondSpace = requestLine.find (' ', firstSpace + 1);
            request.method = requestLine.substr (0, firstSpace);
            request.path = requestLine.substr (firstSpace + 1, secondSpace - firstSpace - 1);

            // lineStart is the line break before a header, hence the steps of 2. A request without
            // headers skips the loop.
            while (lineStart != std::string::npos)
            {
                const auto lineEnd = head.find ("\r\n", lineStart + 2);
                const auto line = head.substr (lineStart + 2, lineEnd == std::string::npos ? std::string::npos
                                                                                           : lineEnd - lineStart - 2);
                // Splits at the first colon, so a value may contain others. A repeated name keeps
                // its last value.
                if (const auto colon = line.find (':'); colon != std::string::npos)
                {
                    auto value = line.substr (colon + 1);
                    value.erase (0, value.find_first_not_of (' '));
                    request.headers[lowerCase (line.substr (0, colon))] = value;
                }

                lineStart = lineEnd;
            }

            // Text that is not a number gives 0, and a huge length is held to the request limit,
            // which also keeps the sum above from overflowing.
            if (const auto found = request.headers.find ("content-length"); found != request.headers.end())
                contentLength = std::min<size_t> (std::strtoul (found->second.c_str(), nullptr, 10), maxRequestBytes);
        }
    }

    request.body = data.substr (headerEnd + 4, contentLength);
    return true;
}
} // namespace quorvel::testing
