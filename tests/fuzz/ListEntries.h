// A string list's entries as a vector, read the way the program reads them (count and position).
#pragma once

#include "platform/StringList.h"

#include <string>
#include <vector>

inline std::vector<std::string> EntriesOf(const pivro::StringList& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i) entries.push_back(list[i]);
    return entries;
}
