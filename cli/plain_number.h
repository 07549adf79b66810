// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace zorva {

/// The "%.15g" text of `value` with its exponent written out as digits, since the tokenizer
/// reads no exponent: "1e+20" becomes "100000000000000000000" and "1.5e-05" "0.000015", the same
/// decimal number, so the text reads back as the value. Infinities and NaN keep their text.
std::string plain_number_text(double value);

}  // namespace zorva
