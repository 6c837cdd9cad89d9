#pragma once

#include <string>

// A JSON file of one object with very many keys: once read on a worker, its columns are measured
// behind the opening dialog.
inline std::string oneObjectOfManyKeys(int keys)
{
    std::string json = "[{";
    for (int key = 0; key < keys; ++key)
        json += (key ? ",\"k" : "\"k") + std::to_string(key) + "\":" + std::to_string(key);
    json += "}]";
    return json;
}
