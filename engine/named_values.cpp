// SPDX-License-Identifier: MIT
#include "engine/named_values.h"

#include <cstdlib>

#include "engine/characters.h"

namespace zorva {

bool is_definable_name(std::string_view text) {
    if (text.empty() || !is_definable_start(text[0])) return false;
    // strtod needs a terminated string. A name is definable only when strtod stops short of its
    // end, so "inf" is refused while "info", read only as far as "inf", passes.
    const std::string terminated(text);
    char* end = nullptr;
    std::strtod(terminated.c_str(), &end);
    return end != terminated.c_str() + terminated.size();
}

const double* NamedValues::find(std::string_view name) const {
    if (values_.empty()) return nullptr;
    const auto entry = values_.find(name);
    return entry == values_.end() ? nullptr : &entry->second;
}

bool NamedValues::named_value_exists(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> NamedValues::names() const {
    std::vector<std::string> all;
    all.reserve(values_.size());
    for (const auto& entry : values_) all.push_back(entry.first);
    return all;
}

void NamedValues::named_value_set(std::string_view name, double value) {
    // The transparent hash and equal_to<> let find take the string_view without building a
    // std::string; one is built only when a new name is emplaced.
    const auto entry = values_.find(name);
    if (entry != values_.end()) {
        entry->second = value;
    } else {
        values_.emplace(name, value);
    }
}

}  // namespace zorva
