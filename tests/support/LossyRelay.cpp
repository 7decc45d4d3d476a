/*
 * Relays TCP connections from desks to a server on loopback, on a background thread. It can cut a
 * connection after the server has got a chosen statement but before the answer reaches the desk.
 * Each accepted desk connection is paired with a new connection to the server, and one poll loop
 * watches the listener and both ends of every pair. The test thread arms losses through
 * loseAnswersTo under the mutex, and the relay thread uses them up. m_lost and m_stopping are
 * atomics read across the two threads.
 */
#include "LossyRelay.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long the server is given to commit before the desk's connection is cut.
constexpr int kCommitTimeMs = 200;
// The poll timeout, which bounds how soon the loop notices m_stopping and a cut pair's expired
// clock.
constexpr int kPollMs = 20;

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

struct Pair {
    int desk = -1;
    int server = -1;
    // Cutting: the server's answers are held back, and the pair closes when
    // the clock runs out.
    bool cutting = false;
    QElapsedTimer sinceCommit;
};

// Returns false when the sender closed or failed, which closes the pair; with to below zero the
// bytes are read and dropped, which is how a held-back answer is lost.
bool pass(int from, int to)
{
    char bytes[65536];
    const ssize_t read = ::recv(from, bytes, sizeof bytes, 0);
    if (read <= 0)
        return false;
    return to < 0 || ::send(to, bytes, size_t(read), MSG_NOSIGNAL) == read;
}

} // namespace

LossyRelay::LossyRelay(int serverPort)
    : m_serverPort(serverPort)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, which getsockname then reads back into m_port.
    sockaddr_in address = loopback(0);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last, once the listener and m_port are set.
    m_thread = std::thread(&LossyRelay::run, this);
}

LossyRelay::~LossyRelay()
{
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
}

void LossyRelay::loseAnswersTo(const QByteArray& words, int count)
{
    const std::scoped_lock lock(m_mutex);
    m_words = words;
    m_toLose = count;
}

bool LossyRelay::losesAnswerTo(QByteArrayView sent)
{
    const std::scoped_lock lock(m_mutex);
    // Each match uses up one of the armed count; with a count of 0 nothing is lost.
    if (m_toLose == 0 || !sent.contains(m_words))
        return false;
    --m_toLose;
    return true;
}

void LossyRelay::run()
{
    std::vector<Pair> pairs;
    const auto close = [](Pair& pair) {
        ::close(pair.desk);
        ::close(pair.server);
        pair.desk = pair.server = -1;
    };
    while (!m_stopping) {
        // Index 0 is the listener, and pair n sits at 1+2n (desk) and 2+2n (server); the loop
        // below relies on this layout.
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            watched.push_back({pair.desk, POLLIN, 0});
            watched.push_back({pair.server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), kPollMs) < 0)
            continue;
        // Only the pairs just watched have answers; one accepted now waits
        // for the next turn, and is never read blindly.
        const size_t watchedPairs = pairs.size();
        if (watched[0].revents & POLLIN) {
            Pair pair;
            pair.desk = ::accept(m_listener, nullptr, nullptr);
            pair.server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in server = loopback(m_serverPort);
            if (::connect(pair.server, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0)
                pairs.push_back(pair);
            else
                close(pair);
        }
        for (size_t at = 0; at < watchedPairs; ++at) {
            Pair& pair = pairs[at];
            const short fromDesk = watched[1 + 2 * at].revents;
            const short fromServer = watched[2 + 2 * at].revents;
            bool open = true;
            if (fromDesk & (POLLIN | POLLHUP | POLLERR)) {
                char head[65536];
                // Peeking leaves the bytes in the socket, so pass still sends all of them to the
                // server after the check.
                const ssize_t peeked = ::recv(pair.desk, head, sizeof head, MSG_PEEK);
                if (peeked > 0 && losesAnswerTo(QByteArrayView(head, peeked))) {
                    pair.cutting = true;
                    pair.sinceCommit.start();
                }
                open = pass(pair.desk, pair.server);
            }
            if (open && (fromServer & (POLLIN | POLLHUP | POLLERR)))
                open = pass(pair.server, pair.cutting ? -1 : pair.desk);
            // With the 200 ms budget, a matched COMMIT is passed to the server at 0 ms and its
            // answer is read and dropped; at the first turn past 200 ms the pair closes and counts
            // as lost.
            if (open && pair.cutting && pair.sinceCommit.elapsed() >= kCommitTimeMs) {
                ++m_lost;
                open = false;
            }
            if (!open)
                close(pair);
        }
        // Closed pairs are removed only after the loop, so the indices into watched stay aligned
        // with pairs.
        std::erase_if(pairs, [](const Pair& pair) { return pair.desk < 0; });
    }
    for (Pair& pair : pairs)
        close(pair);
}
