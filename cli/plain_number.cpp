// SPDX-License-Identifier: MIT
#include "cli/plain_number.h"

#include <charconv>
#include <string_view>

#include "engine/number_text.h"

namespace zorva {

std::string plain_number_text(double value) {
    const NumberText number(value);
    const std::string_view text = number.view();
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) return std::string(text);
    int exponent = 0;
    const std::string_view written = text.substr(e + 1);
    // from_chars takes no '+'; the text always has a sign after the 'e'.
    const std::size_t skip = written.starts_with('+') ? 1 : 0;
    std::from_chars(written.data() + skip, written.data() + written.size(), exponent);

    std::string_view mantissa = text.substr(0, e);
    std::string out;
    if (mantissa.starts_with('-')) {
        out.push_back('-');
        mantissa.remove_prefix(1);
    }
    std::string digits(mantissa);
    std::erase(digits, '.');
    // The mantissa has one digit before its point, so the point goes after 1 + exponent digits.
    const long point = 1L + exponent;
    const auto count = static_cast<long>(digits.size());
    if (point >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(point - count), '0');
    } else if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

}  // namespace zorva
