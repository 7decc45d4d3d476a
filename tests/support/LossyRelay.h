#pragma once

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <thread>

// A loopback relay between desks and a server, passing every byte on both
// ways, that can lose the answer to a COMMIT, or to any statement: the
// server gets it and carries it out, and the desk's connection is cut before
// the answer reaches it, as when a network fails at the worst moment. Runs
// on a thread of its own, so that a desk waiting on it is the test's own
// thread.
class LossyRelay {
public:
    explicit LossyRelay(int serverPort);
    ~LossyRelay();
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    int port() const { return m_port; }
    // The answers to the next count COMMITs are lost (the statement's text
    // travels with its closing zero byte).
    void loseCommitAnswers(int count) { loseAnswersTo(QByteArrayLiteral("COMMIT\0"), count); }
    // The answers to the next count statements whose text holds these words.
    void loseAnswersTo(const QByteArray& words, int count);
    int lostAnswers() const { return m_lost; }

private:
    void run();
    // Whether the answer to what the desk sent is to be lost; counts it.
    bool losesAnswerTo(QByteArrayView sent);

    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    QByteArray m_words;
    int m_toLose = 0;
    std::atomic<int> m_lost{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
