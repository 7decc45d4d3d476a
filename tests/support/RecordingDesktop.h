#pragma once

#include "platform/Desktop.h"

#include <QList>

// Records what the program asked the desktop to open.
class RecordingDesktop final : public Desktop {
public:
    bool open(const QUrl& url) override
    {
        m_opened.append(url);
        return true;
    }
    const QList<QUrl>& opened() const { return m_opened; }

private:
    QList<QUrl> m_opened;
};
