// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace zorva {

/// The lines of a file descriptor, read in big blocks as they come. A last line without a line
/// break counts; a line may be of any length and hold any byte, NUL included.
class LineReader {
public:
    /// `before_wait` runs whenever the reader is about to wait for more input, so that what the
    /// earlier lines printed is out before the next line is read; it returns false once that
    /// output is lost, and then nothing more is read.
    LineReader(int fd, std::function<bool()> before_wait)
        : fd_(fd), before_wait_(std::move(before_wait)) {}

    /// The next line without its line break; none at the end of the input, on a read error,
    /// or once `before_wait` has returned false.
    std::optional<std::string> read_line();

private:
    bool read_block();

    int fd_;
    std::function<bool()> before_wait_;
    std::string buffer_;
    std::size_t line_begin_ = 0;
    std::size_t scanned_ = 0;  // bytes from line_begin_ on already known to hold no line break
    bool ended_ = false;
};

}  // namespace zorva
