#pragma once

#include "export/RenderOptionSet.h"

// How JSON is laid out for the pasteboard: bit 0 asks for pretty printing; other bits have
// no effect.
struct JSONRenderOptions : RenderOptionSet<JSONRenderOptions> {
    using RenderOptionSet::RenderOptionSet;

    static const JSONRenderOptions prettyPrinted;
};

inline const JSONRenderOptions JSONRenderOptions::prettyPrinted{1};
