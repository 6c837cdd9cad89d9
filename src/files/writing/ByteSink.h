#pragma once

#include <functional>
#include <string_view>

// Where bytes go as they are made, block by block, so that a large file is never held whole.
using ByteSink = std::function<void(std::string_view bytes)>;
