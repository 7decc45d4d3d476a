#pragma once

#include "shell/Prompt.h"

// The real prompt: a modal QMessageBox.
class MessageBoxPrompt final : public Prompt {
public:
    Answer ask(QWidget* parent, const Request& request) override;
};
