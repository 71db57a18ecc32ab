// How an operation that can fail says so: a value or nothing done, with the reason for the user.
#pragma once

#include <QString>
#include <optional>
#include <utility>

// A default Status means success with an empty reason; only failure() sets the failed flag.
class Status
{
public:
    Status() = default;
    static Status failure(QString reason) { return Status(std::move(reason)); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &reason() const { return m_reason; }

private:
    explicit Status(QString reason)
        : m_reason(std::move(reason))
        , m_failed(true)
    {
    }

    QString m_reason;
    bool m_failed = false;
};

template <typename T>
class Expected
{
public:
    // Implicit, so a function returning Expected can return a plain value; a failure holds no
    // value, only a reason.
    Expected(T value)
        : m_value(std::move(value))
    {
    }
    static Expected failure(QString reason) { return Expected(Status::failure(std::move(reason))); }

    explicit operator bool() const { return m_value.has_value(); }
    // Dereferencing needs a prior true test, because on a failure the optional is empty.
    T &operator*() { return *m_value; }
    const T &operator*() const { return *m_value; }
    T *operator->() { return &*m_value; }
    const T *operator->() const { return &*m_value; }
    // Empty while a value is held, as the default Status carries no reason.
    const QString &reason() const { return m_status.reason(); }

private:
    explicit Expected(Status status)
        : m_status(std::move(status))
    {
    }

    std::optional<T> m_value;
    Status m_status;
};
