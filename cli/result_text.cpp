// SPDX-License-Identifier: MIT
#include "cli/result_text.h"

#include "cli/thousands.h"
#include "cli/user_format.h"
#include "engine/number_text.h"

namespace zorva {

void make_result_text(const Settings& settings, double value, std::string& text) {
    if (settings.format.empty()) {
        text.assign(NumberText(value).view());
    } else {
        // The format sees the value as its 15-digit text reads back.
        text = apply_user_format(settings.format, round_to_number_text(value));
    }
    // The separators go into the formatted text, so "%.2f" gives "1,234,567.00".
    if (settings.thousands) insert_thousands_separators(text);
}

}  // namespace zorva
