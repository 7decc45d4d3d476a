#pragma once

#include <QUrl>

// Hands documents and web addresses to the desktop's default handler
// (the shell's "Open" action).
class Desktop {
public:
    virtual ~Desktop() = default;
    // False when no handler could be started.
    virtual bool open(const QUrl& url) = 0;
};

class SystemDesktop final : public Desktop {
public:
    bool open(const QUrl& url) override;
};
