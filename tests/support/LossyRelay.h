#pragma once

#include <atomic>
#include <thread>

// A loopback relay between desks and a server, passing every byte on both
// ways, that can lose the answer to a COMMIT: the server gets the COMMIT and
// commits, and the desk's connection is cut before the answer reaches it, as
// when a network fails at the worst moment. Runs on a thread of its own, so
// that a desk waiting on it is the test's own thread.
class LossyRelay {
public:
    explicit LossyRelay(int serverPort);
    ~LossyRelay();
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    int port() const { return m_port; }
    // The answers to the next count COMMITs are lost.
    void loseCommitAnswers(int count) { m_toLose = count; }
    int lostAnswers() const { return m_lost; }

private:
    void run();

    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_toLose{0};
    std::atomic<int> m_lost{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
