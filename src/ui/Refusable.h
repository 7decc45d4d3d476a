#pragma once

#include "ui/Message.h"

#include <utility>
#include <variant>

// A value, or the message that tells the merchant why there is none.
template <class T> class Refusable {
public:
    Refusable(T value)
        : m_outcome(std::in_place_index<0>, std::move(value))
    {}
    Refusable(Message refusal)
        : m_outcome(std::in_place_index<1>, std::move(refusal))
    {}

    bool ok() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Empty when there is a value.
    const Message& refusal() const
    {
        static const Message none = Message::plain({});
        return ok() ? none : std::get<1>(m_outcome);
    }

    T& operator*() { return std::get<0>(m_outcome); }
    const T& operator*() const { return std::get<0>(m_outcome); }
    T* operator->() { return &std::get<0>(m_outcome); }
    const T* operator->() const { return &std::get<0>(m_outcome); }

private:
    std::variant<T, Message> m_outcome;
};
