/*
 * Wraps QtKeychain jobs for writing, reading and removing a password. Each call builds a
 * self-deleting job, connects its finished signal to the caller's callback and starts it, so the
 * answer arrives later.
 */
#include "platform/Keyring.h"

#include <qt6keychain/keychain.h>

namespace Keyring {

namespace {

const QString kService = QStringLiteral("VAZ Pay");

// A job that cleans up after itself and writes nothing anywhere but the keyring.
template <class Job> Job* jobFor(const QString& key)
{
    auto* job = new Job(kService);
    job->setAutoDelete(true);
    // No fallback to a plain file when the desktop has no keyring: the job fails instead.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

std::optional<QString> failureOf(const QKeychain::Job& job)
{
    if (job.error() == QKeychain::NoError)
        return std::nullopt;
    // An empty reason is replaced, so a failure always carries some words.
    return job.errorString().isEmpty() ? QStringLiteral("the keyring gave no reason") : job.errorString();
}

} // namespace

void write(const QString& key, const QString& password, Done done)
{
    auto* job = jobFor<QKeychain::WritePasswordJob>(key);
    job->setTextData(password);
    // The job is the connection's context, so the connection ends when the auto-deleting job is
    // destroyed after finishing.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [done = std::move(done)](QKeychain::Job* finished) { done(failureOf(*finished)); });
    job->start();
}

void read(const QString& key, Read read)
{
    auto* job = jobFor<QKeychain::ReadPasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [read = std::move(read)](QKeychain::Job* finished) {
        // Nothing kept yet is no failure: the password is empty.
        if (finished->error() == QKeychain::EntryNotFound) {
            read(QString(), std::nullopt);
            return;
        }
        const auto failure = failureOf(*finished);
        read(failure ? QString() : static_cast<QKeychain::ReadPasswordJob*>(finished)->textData(), failure);
    });
    job->start();
}

void remove(const QString& key, Done done)
{
    auto* job = jobFor<QKeychain::DeletePasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [done = std::move(done)](QKeychain::Job* finished) {
        // Removing a password that was never kept counts as done.
        done(finished->error() == QKeychain::EntryNotFound ? std::nullopt : failureOf(*finished));
    });
    job->start();
}

} // namespace Keyring
