#pragma once

// An X server of one test run's own. Xvfb writes its display number on a pipe once it
// takes connections (-displayfd), so there is no wait for a signal that can come before
// anyone listens for it — the race that left xvfb-run waiting for ever on a busy machine.

#include <sys/types.h>

#include <string>

namespace greenlight::testing {

class PrivateXServer {
public:
    // Starts Xvfb with one screen of `screen` ("1280x720x24"); display() is empty and
    // error() says why when it did not start within `startSeconds`.
    PrivateXServer(const std::string& xvfb, const std::string& screen, double startSeconds = 30);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& display() const { return display_; }  // ":N"
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace greenlight::testing
